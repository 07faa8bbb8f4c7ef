// ClipBuffers: the browser's table of uploaded clips, and a clip made where a freed one lived.

#include "engine/audio/openal/ClipBuffers.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using Engine::AudioClip;
using Engine::ClipBuffers;

namespace {

TEST(ClipBuffersTest, KeepsOneBufferPerClipUntilForgotten) {
    const AudioClip shot("Shot", std::vector<std::int16_t>(100, 1));
    const AudioClip merge("Merge", std::vector<std::int16_t>(50, 2));
    ClipBuffers table;
    EXPECT_EQ(table.Current(shot), 0u);
    EXPECT_EQ(table.Forget(shot), 0u); // nothing kept: nothing to delete

    table.Remember(shot, 3);
    table.Remember(merge, 4);
    EXPECT_EQ(table.Current(shot), 3u);
    EXPECT_EQ(table.Current(merge), 4u);
    table.Remember(shot, 9); // uploaded afresh: the new buffer replaces the old one
    std::vector<unsigned> all = table.All();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<unsigned>{4, 9}));

    EXPECT_EQ(table.Forget(shot), 9u);
    EXPECT_EQ(table.Current(shot), 0u);
    EXPECT_EQ(table.Forget(shot), 0u);
    EXPECT_EQ(table.All(), (std::vector<unsigned>{4}));
}

TEST(ClipBuffersTest, AClipWhereAFreedOneLivedIsNotItsBuffer) {
    std::optional<AudioClip> slot;
    slot.emplace("Explode", std::vector<std::int16_t>(200, 5));
    const AudioClip* address = &*slot;
    ClipBuffers table;
    table.Remember(*slot, 6);

    slot.reset();
    slot.emplace("Coin", std::vector<std::int16_t>(80, 7));
    ASSERT_EQ(&*slot, address);
    // Playing the old buffer would sound the freed clip; it is handed back for deleting instead.
    EXPECT_EQ(table.Current(*slot), 0u);
    EXPECT_EQ(table.Forget(*slot), 6u);
    table.Remember(*slot, 8);
    EXPECT_EQ(table.Current(*slot), 8u);
}

} // namespace
