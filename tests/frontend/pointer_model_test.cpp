// The pointer as both hosts see it: what a point, a leave, a click and a
// gamepad's button name, give and change.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/pointer.h"
#include "frontend/pointer_model.h"
#include "platform/input.h"
#include "tests/frontend/square_city.h"

namespace veldoria {
namespace {

// The square city 17 with its line named.
CityGuide SquareCity() {
    CityGuide guide{test::SquareCityMap(), std::vector<std::vector<int>>(18), {}};
    guide.describe = [](int city) { return "city " + std::to_string(city); };
    return guide;
}

struct Fixture {
    KeypadMode mode = KeypadMode::Auto;
    std::vector<KeypadMode> asked;
    PointerModel model{SquareCity, [this] { return mode; },
                       [this](KeypadMode m) {
                           asked.push_back(m);
                           mode = m;
                       }};
    Fixture() {
        model.PlaceInView(kScreenWidth, kScreenHeight, 8, 1, ScaleMode::Nearest);
        model.Waiting(Input::CityNumber());
        model.TakeChanges();
    }
    // The output point showing picture point (x, y).
    std::pair<double, double> At(int x, int y) const {
        const Rect& p = model.picture();
        return {p.x + (x + 0.5) * p.w / kScreenWidth, p.y + (y + 0.5) * p.h / kScreenHeight};
    }
};

TEST(PointerModel, PointingNamesTheCityAndALiftedFingerKeepsIt) {
    Fixture f;
    struct Step {
        const char* what;
        int x, y;  // picture points; x < 0: the pointer leaves
        bool touch;
        std::string line;
        bool changed;
    };
    const Step steps[] = {
        {"onto the city", 110, 130, false, "city 17", true},
        {"within it", 120, 120, false, "city 17", false},
        {"onto the sea", 50, 50, false, "", true},
        {"back onto the city", 110, 130, false, "city 17", true},
        {"a finger lifted", -1, -1, true, "city 17", false},
        {"a mouse leaving", -1, -1, false, "", true},
    };
    for (const Step& s : steps) {
        if (s.x < 0)
            f.model.Leave(s.touch);
        else
            f.model.Point(f.At(s.x, s.y).first, f.At(s.x, s.y).second);
        EXPECT_EQ(f.model.line(), s.line) << s.what;
        EXPECT_EQ((f.model.TakeChanges() & PointerModel::kLine) != 0, s.changed) << s.what;
        EXPECT_EQ(f.model.Outline().empty(), s.line.empty()) << s.what;
    }
}

TEST(PointerModel, AClickNamesTheCityBeforeItsKeysAndShowsTheAutoKeypad) {
    Fixture f;
    EXPECT_FALSE(f.model.keypadShown());
    const auto [cityX, cityY] = f.At(110, 130);
    EXPECT_EQ(f.model.Click(cityX, cityY),
              (std::vector<KeyEvent>{KeyFor('1'), KeyFor('7'), KeyFor('\r')}));
    EXPECT_EQ(f.model.line(), "city 17");
    EXPECT_TRUE(f.model.keypadShown());
    const unsigned changes = f.model.TakeChanges();
    EXPECT_NE(changes & PointerModel::kLine, 0U);
    EXPECT_NE(changes & PointerModel::kLayout, 0U);
    // The sea gives nothing, and nothing changes but the line.
    const auto [seaX, seaY] = f.At(50, 50);
    EXPECT_TRUE(f.model.Click(seaX, seaY).empty());
    EXPECT_EQ(f.model.TakeChanges(), unsigned{PointerModel::kLine});
    // The same wait again changes nothing.
    EXPECT_FALSE(f.model.Waiting(Input::CityNumber()));
    EXPECT_EQ(f.model.TakeChanges(), 0U);
}

TEST(PointerModel, TheKeypadsKeysAreClickedWhereTheyAreLaidOut) {
    Fixture f;
    f.mode = KeypadMode::On;
    f.model.PlaceInView(800, 600, 20, 1, ScaleMode::Nearest);
    ASSERT_TRUE(f.model.keypadShown());
    const PadBox& pad = f.model.keypadPlace().pad;
    const PadLayout& layout = f.model.keypadLayout();
    for (std::size_t i = 0; i < kPadKeys.size(); ++i) {
        const PadBox& k = layout.keys[i];
        const double x = pad.x + (k.x + k.w / 2.0) * pad.w / layout.width;
        const double y = pad.y + (k.y + k.h / 2.0) * pad.h / layout.height;
        EXPECT_EQ(f.model.Click(x, y), std::vector<KeyEvent>{KeyFor(kPadKeys[i].key)})
            << kPadKeys[i].cap;
    }
    f.mode = KeypadMode::Off;
    EXPECT_EQ(f.model.KeypadKeyAt(pad.x + 1, pad.y + 1), std::nullopt);
}

TEST(PointerModel, TheGamepadsButtonsPlayAsTheirActionsSay) {
    struct Case {
        PadAction action;
        std::vector<KeyEvent> keys;
        std::vector<KeypadMode> asked;
    };
    const Case cases[] = {
        {PadAction::None, {}, {}},
        {PadAction::Moved, {}, {}},
        {PadAction::Escape, {KeyFor('\x1b')}, {}},
        {PadAction::Enter, {KeyFor('\r')}, {}},
        // At the picture's centre, the sea: a city is asked for, nothing given.
        {PadAction::Click, {}, {}},
        // The first action showed the keypad (auto): Back hides it.
        {PadAction::ToggleKeypad, {}, {KeypadMode::Off}},
    };
    for (const Case& c : cases) {
        Fixture f;
        EXPECT_EQ(f.model.Act(c.action), c.keys) << static_cast<int>(c.action);
        EXPECT_EQ(f.asked, c.asked) << static_cast<int>(c.action);
        EXPECT_EQ(f.model.gamepad().shown(), c.action != PadAction::None);
        if (c.action == PadAction::None) continue;
        const Rect& p = f.model.picture();
        EXPECT_DOUBLE_EQ(f.model.gamepad().x(), p.x + p.w / 2.0);
        EXPECT_DOUBLE_EQ(f.model.gamepad().y(), p.y + p.h / 2.0);
    }
    // The shoulder jumps to the first lit key of the keypad, a digit.
    Fixture f;
    f.model.Act(PadAction::NextKey);
    EXPECT_EQ(f.model.PointedKey(), 0);
    EXPECT_EQ(f.model.Act(PadAction::Click), std::vector<KeyEvent>{KeyFor('1')});
    // The stick moves the pointer, which shows the auto keypad.
    Fixture g;
    EXPECT_FALSE(g.model.MoveGamepad(0, 0, 0, 0, 0.1));
    EXPECT_FALSE(g.model.keypadShown());
    EXPECT_TRUE(g.model.MoveGamepad(0, 0, -1, 0, 0.1));
    EXPECT_TRUE(g.model.gamepad().shown());
    EXPECT_TRUE(g.model.keypadShown());
    EXPECT_NE(g.model.TakeChanges() & PointerModel::kPointer, 0U);
}

}  // namespace
}  // namespace veldoria
