// The configuration checks: what they return and exactly what they log.

#include "game/settings/ValidateUtilities.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/Ball.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using MainGame::Settings::ComponentType;
using MainGame::Settings::ValidateUtilities;

// The three passing calls run first against an empty capture, so a message logged on success would
// show before any failure is tried. The predicate receives the value as given, a null pointer
// included, and its answer is also the return value.
TEST(ValidateUtilitiesTest, ValidateConditionLogsTheMessageOnlyWhenThePredicateFails) {
    Engine::LogCapture log;
    int value = 3;
    const int* present = &value;
    const int* absent = nullptr;
    EXPECT_TRUE(ValidateUtilities::ValidateCondition(
        true, [](bool b) { return b; }, "bool failed"));
    EXPECT_TRUE(ValidateUtilities::ValidateCondition(
        3, [](int i) { return i > 0; }, "int failed"));
    EXPECT_TRUE(ValidateUtilities::ValidateCondition(
        present, [](const int* p) { return p != nullptr; }, "ref"));
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_FALSE(ValidateUtilities::ValidateCondition(
        false, [](bool b) { return b; }, "bool failed"));
    EXPECT_FALSE(ValidateUtilities::ValidateCondition(
        -1, [](int i) { return i > 0; }, "int failed"));
    EXPECT_FALSE(ValidateUtilities::ValidateCondition(
        absent, [](const int* p) { return p != nullptr; }, "ref failed"));
    // The order of the texts is the order of the three failing calls. Errors() sees error lines
    // only, so the count of all lines below also rules out an extra warning or info line.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"bool failed", "int failed", "ref failed"}));
    EXPECT_EQ(log.Lines().size(), 3u) << "errors only, one line each";
}

// The object carries a MeshRenderer and nothing else the test asks for. The capture starts after
// the component is added, so the log holds only what the checks say.
TEST(ValidateUtilitiesTest, ValidateExistComponentAsksForTheMissingComponentByName) {
    Engine::Template holder("Holder");
    Engine::GameObject& object = holder.Root();
    object.AddComponent<Engine::MeshRenderer>();

    Engine::LogCapture log;
    // A missing object already counts as a failure, but stays silent: the message quotes the
    // object's name, and here there is none to quote.
    EXPECT_FALSE(ValidateUtilities::ValidateExistComponent(nullptr, ComponentType::Of<Engine::Rigidbody>()));
    EXPECT_TRUE(log.Lines().empty()) << "no object, no message";

    EXPECT_TRUE(
        ValidateUtilities::ValidateExistComponent(&object, ComponentType::Of<Engine::MeshRenderer>()));
    EXPECT_TRUE(log.Lines().empty());

    // The text takes the bare type name without its namespaces, so MainGame::Balls::Ball appears
    // as Ball, followed by the name given to the template.
    EXPECT_FALSE(
        ValidateUtilities::ValidateExistComponent(&object, ComponentType::Of<MainGame::Balls::Ball>()));
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Please add Ball component to the game object 'Holder'."}));
}

// An empty list logs nothing. With two missing types the first failure must not end the loop, or
// the Ball line would be lost.
TEST(ValidateUtilitiesTest, ValidateExistComponentsChecksEachTypeInOrder) {
    Engine::Template holder("Holder");
    Engine::LogCapture log;
    ValidateUtilities::ValidateExistComponents(&holder.Root(), {});
    EXPECT_TRUE(log.Lines().empty());

    // The array order fixes the order of the expected messages: Rigidbody first, then Ball.
    const std::array<ComponentType, 2> types = {ComponentType::Of<Engine::Rigidbody>(),
                                                ComponentType::Of<MainGame::Balls::Ball>()};
    ValidateUtilities::ValidateExistComponents(&holder.Root(), types);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Please add Rigidbody component to the game object 'Holder'.",
                                        "Please add Ball component to the game object 'Holder'."}));
}

// The check is reached through the template's own Validate(), not by a direct call to the
// utilities. The whole vector is compared, so adding, dropping or reordering a required companion
// of Ball means changing this list too.
TEST(ValidateUtilitiesTest, ATemplateMissingBallCompanionsNamesEachOfThem) {
    Engine::Template bare("BareBall");
    bare.Root().AddComponent<MainGame::Balls::Ball>();
    Engine::LogCapture log;
    bare.Validate();
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Please add Rigidbody component to the game object 'BareBall'.",
                                "Please add BallMovement component to the game object 'BareBall'.",
                                "Please add BallPhysicHandler component to the game object 'BareBall'.",
                                "Please add Collider component to the game object 'BareBall'.",
                                "Please add Renderer component to the game object 'BareBall'."}));
}

} // namespace
