// Widgets in the window: markup is drawn as styled text (never as tags), images take their shapes.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/CaseName.h"
#include "tests/support/WindowFixture.h"

using namespace Engine;
using namespace Tests;

namespace {

// The tests draw a widget in magenta on black, read the frame back, and either measure the
// rectangle around the matching pixels or test single pixels at worked-out places. Each Play
// replaces image, so a test that compares two pictures measures the first into a Box before it
// plays the second. The window is half the reference size, so sizes set on widgets are halved
// before they are compared with pixels. A Box that found nothing has meaningless edges, and its
// count has to be looked at before its width or height.
struct Box {
    // The edges start inside out, beyond any pixel of the window, so the first match sets all
    // four. With no match, Width gives -1048576.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int count = 0;
    // Both edges are inside the box, so columns 10 to 12 are 3 wide.
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// Gives one rectangle around all pixels that pass the test, even when they lie apart, as the
// letters of a word do.
template <class Test> Box Find(const RgbaImage& image, Test test) {
    Box box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (test(image.At(x, y))) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
    return box;
}

// White fails on its green. Edge pixels blended far towards the black background fail too, so a
// box may come out slightly smaller than the drawn shape.
bool Magenta(const RgbaImage::Pixel& p) {
    return p.r > 150 && p.b > 150 && p.g < 110;
}
// No pixel is both Light and Magenta, since one needs green above 150 and the other below 110.
bool Light(const RgbaImage::Pixel& p) {
    return p.r > 150 && p.g > 150 && p.b > 150;
}

class WidgetTest : public WindowFixture {
protected:
    // Plays a scene with a single label in the middle of the screen and hands on Play's result,
    // which the skip macro needs. The lambda copies the arguments, so it does not depend on their
    // lifetime.
    bool PlayText(const std::string& value, Color color, TextAlignment alignment = TextAlignment::Center) {
        return Play([=](Scene& scene) {
            AddCamera(scene).SetBackgroundColor(Color::Black());
            auto& object = scene.CreateGameObject("Label");
            auto& text = object.AddComponent<Text>();
            text.SetText(value);
            text.SetColor(color);
            text.SetFontSize(40.0f);
            text.SetSize({500.0f, 300.0f});
            text.SetAnchor({0.5f, 0.5f});
            text.SetAlignment(alignment);
        });
    }
};

TEST_F(WidgetTest, AlignmentPlacesTheLineInItsBox) {
    // The box is 500 reference pixels wide: 250 on this screen, from x = 10 to 260.
    SKIP_WITHOUT_WINDOW(PlayText("HUB", Color(1.0f, 0.0f, 1.0f), TextAlignment::Left));
    const Box left = Find(image, Magenta);
    SKIP_WITHOUT_WINDOW(PlayText("HUB", Color(1.0f, 0.0f, 1.0f), TextAlignment::Center));
    const Box centre = Find(image, Magenta);
    SKIP_WITHOUT_WINDOW(PlayText("HUB", Color(1.0f, 0.0f, 1.0f), TextAlignment::Right));
    const Box right = Find(image, Magenta);
    // Asserted first, because without drawn pixels the edges compared below would be the starting
    // values.
    ASSERT_GT(centre.count, 50);
    EXPECT_NEAR(left.left, 10, 4);
    EXPECT_NEAR((centre.left + centre.right) / 2, width / 2, 3);
    EXPECT_NEAR(right.right, 260, 4);
    // Alignment may only shift the letters, never change how wide they are drawn.
    EXPECT_EQ(left.Width(), right.Width());
}

TEST_F(WidgetTest, ColourMarkupColoursTheTextAndItsTagsAreNotDrawn) {
    // The base colour is white and the markup magenta, so a tag drawn as text would show up as
    // light pixels.
    SKIP_WITHOUT_WINDOW(PlayText("<color=#ff00ff>HUB</color>", Color::White()));
    const Box marked = Find(image, Magenta);
    EXPECT_EQ(Find(image, Light).count, 0) << "nothing is drawn in the base colour: the tags are not shown";

    SKIP_WITHOUT_WINDOW(PlayText("HUB", Color(1.0f, 0.0f, 1.0f)));
    const Box plain = Find(image, Magenta);
    ASSERT_GT(plain.count, 50);
    EXPECT_NEAR(marked.Width(), plain.Width(), 2) << "the marked-up text is as wide as the text alone";
    EXPECT_NEAR(marked.left, plain.left, 2);
}

TEST_F(WidgetTest, SizeMarkupScalesItsRun) {
    SKIP_WITHOUT_WINDOW(PlayText("<size=20>H</size>", Color(1.0f, 0.0f, 1.0f)));
    const Box small = Find(image, Magenta);
    SKIP_WITHOUT_WINDOW(PlayText("<size=80>H</size>", Color(1.0f, 0.0f, 1.0f)));
    const Box large = Find(image, Magenta);
    // An empty box has a huge negative height, which would make the ratio below meaningless.
    ASSERT_GT(small.count, 0);
    // The window is half the reference size, so 20 reference pixels are 10 on screen.
    const float ratio = static_cast<float>(large.Height()) / static_cast<float>(small.Height());
    EXPECT_NEAR(ratio, 4.0f, 0.6f);
    // The expected height is 29.2 pixels. The ratio above would also hold if both letters were
    // wrong by the same factor; this check pins the actual size.
    EXPECT_NEAR(static_cast<float>(large.Height()), 80.0f * 0.5f * 0.73f, 6.0f) << "a capital's height";
}

TEST_F(WidgetTest, NewlinesStackLinesCentredOnTheBox) {
    SKIP_WITHOUT_WINDOW(PlayText("H", Color(1.0f, 0.0f, 1.0f)));
    const Box one = Find(image, Magenta);
    SKIP_WITHOUT_WINDOW(PlayText("H\nH", Color(1.0f, 0.0f, 1.0f)));
    const Box two = Find(image, Magenta);
    ASSERT_GT(one.count, 0);
    // The margin is a tenth of one letter's pixels, in whole numbers.
    EXPECT_NEAR(two.count, 2 * one.count, one.count / 10) << "the same glyph twice, no newline drawn";
    EXPECT_NEAR(two.Width(), one.Width(), 1);
    // Two letters without a gap would be exactly twice as tall, so more than that shows the space
    // between the lines.
    EXPECT_GT(two.Height(), 2 * one.Height());
    // Dividing by 2.0 keeps the half pixel that an integer division would drop.
    EXPECT_NEAR((two.top + two.bottom) / 2.0, (one.top + one.bottom) / 2.0, 2.0) << "the block stays centred";
}

TEST_F(WidgetTest, ATextScaledToNothingIsNotDrawn) {
    // Pop-in notices start at scale 0 (here flattened sideways only): not a pixel of them shows.
    SKIP_WITHOUT_WINDOW(Play([](Scene& scene) {
        AddCamera(scene).SetBackgroundColor(Color::Black());
        auto& object = scene.CreateGameObject("Notice");
        // Only the width is zero. The height stays at full scale, so a check for a scale of zero
        // in both directions would miss this case.
        object.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
        auto& text = object.AddComponent<Text>();
        text.SetText("<size=60>+5</size>");
        text.SetColor(Color(1.0f, 0.0f, 1.0f));
        text.SetAnchor({0.5f, 0.5f});
    }));
    EXPECT_EQ(Find(image, Magenta).count, 0);
}

struct ShapeCase {
    const char* name;
    ImageShape shape;
    // What the two sample points should show: the middle of the picture, and a point just inside a
    // corner of its square.
    bool centreFilled;
    bool cornerFilled;
};
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageShapeTest : public WidgetTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ImageShapeTest, FillsItsShape) {
    const ShapeCase c = GetParam();
    SKIP_WITHOUT_WINDOW(Play([&](Scene& scene) {
        AddCamera(scene).SetBackgroundColor(Color::Black());
        auto& picture = scene.CreateGameObject("Picture").AddComponent<Image>();
        picture.SetShape(c.shape);
        picture.SetColor(Color(1.0f, 0.0f, 1.0f));
        picture.SetSize({200.0f, 200.0f});
        picture.SetAnchor({0.5f, 0.5f});
    }));
    // 200 reference pixels are 100 on this half-size screen: the box spans 85..185 by 190..290.
    EXPECT_EQ(Magenta(image.At(width / 2, height / 2)), c.centreFilled) << "centre";
    // The point is 47 pixels from the centre both ways: inside the square, whose half side is 50,
    // but about 66 from the centre and so outside a circle of radius 50.
    EXPECT_EQ(Magenta(image.At(width / 2 - 47, height / 2 - 47)), c.cornerFilled) << "corner";
    // 60 pixels left of the centre is 10 beyond the edge of each shape.
    EXPECT_FALSE(Magenta(image.At(width / 2 - 60, height / 2))) << "outside";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ImageShapeTest,
                         ::testing::Values(ShapeCase{"Rectangle", ImageShape::Rectangle, true, true},
                                           ShapeCase{"Circle", ImageShape::Circle, true, false},
                                           ShapeCase{"Ring", ImageShape::Ring, false, false}),
                         Tests::CaseName());

TEST_F(WidgetTest, ARingDrawsTheStrokeItIsGiven) {
    // 200 reference pixels are 100 on this half-size screen: radius 50. The default stroke is a fifth of
    // the radius (10 pixels); a line width of 4 reference pixels is 2.
    struct Case {
        const char* what;
        // In reference pixels; 0 asks for the default stroke.
        float lineWidth;
        bool filledTenInside;
    };
    for (const Case c : {Case{"the default stroke", 0.0f, true}, Case{"a thin stroke", 4.0f, false}}) {
        SCOPED_TRACE(c.what);
        SKIP_WITHOUT_WINDOW(Play([&](Scene& scene) {
            AddCamera(scene).SetBackgroundColor(Color::Black());
            auto& ring = scene.CreateGameObject("Ring").AddComponent<Image>();
            ring.SetShape(ImageShape::Ring);
            ring.SetLineWidth(c.lineWidth);
            ring.SetColor(Color(1.0f, 0.0f, 1.0f));
            ring.SetSize({200.0f, 200.0f});
            ring.SetAnchor({0.5f, 0.5f});
        }));
        // 48 from the centre is 2 pixels inside the outer edge, where even the thin stroke
        // reaches.
        EXPECT_TRUE(Magenta(image.At(width / 2 - 48, height / 2))) << "the outer edge";
        // 43 from the centre lies in the default stroke, which covers 40 to 50, but inside the
        // hole of the thin one, which covers only 48 to 50.
        EXPECT_EQ(Magenta(image.At(width / 2 - 43, height / 2)), c.filledTenInside) << "within the stroke";
        EXPECT_FALSE(Magenta(image.At(width / 2 - 30, height / 2))) << "the hole";
    }
}

} // namespace
