// Layer names: built-in names, names given by content, and masks built from names.

#include "engine/core/LayerMask.h"

#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::LayerMask;

using LayerMaskTest = Tests::SceneFixture;

// Checks the shared table that maps layer numbers to names and back, and the masks built from it.
// SetLayerName changes what the lookups and GetMask see afterwards, so a name has to be set before
// it is used. A failed lookup gives -1 for a name and an empty string for a number.
TEST_F(LayerMaskTest, NamesMapToOneLayerEachAndUnknownNamesToNone) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("ui"), -1) << "names are case-sensitive";
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "an unnamed layer is not found by the empty name";
    EXPECT_EQ(LayerMask::NameToLayer("ShopItem"), -1);

    LayerMask::SetLayerName(9, "ShopItem");
    EXPECT_EQ(LayerMask::NameToLayer("ShopItem"), 9);
    EXPECT_EQ(LayerMask::LayerToName(9), "ShopItem");
    LayerMask::SetLayerName(12, "ShopItem");
    EXPECT_EQ(LayerMask::NameToLayer("ShopItem"), 12) << "a name moves rather than naming two layers";
    EXPECT_EQ(LayerMask::LayerToName(9), "");

    // Layers run from 0 to 31; these two numbers lie just outside, and naming them is ignored.
    LayerMask::SetLayerName(32, "Outside");
    LayerMask::SetLayerName(-1, "Outside");
    EXPECT_EQ(LayerMask::NameToLayer("Outside"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

TEST_F(LayerMaskTest, MasksSetTheBitsOfTheKnownNames) {
    LayerMask::SetLayerName(31, "Top");
    // Bits 0 and 5 give 1 + 32 = 33; the unknown name adds no bit.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "Unknown"}), (1 << 0) | (1 << 5));
    // Bit 31 is the sign bit of a 32-bit int, so the mask is compared as unsigned.
    EXPECT_EQ(static_cast<unsigned>(LayerMask::GetMask({"Top"})), 1u << 31);
    EXPECT_EQ(LayerMask::GetMask({}), 0);
}

} // namespace
