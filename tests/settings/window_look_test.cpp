// What the settings window shows beyond the scenario scripts' reach: tab captions, tool tips,
// its place and colours, the places of the assembly tab's controls and the input limits.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "settings_fixture.h"

namespace {

using LookTest = settingstest::SettingsWindowTest;

TEST_F(LookTest, TabsPlaceColoursAndToolTips) {
    auto& window = open();
    EXPECT_EQ(
        control<platform::TabControl>("SSTab1").tabCaptions(),
        (std::vector<std::string>{"打开权限设置", "系统名称与车间名称", "设置组装车间组装项", "重量与尺度单位设置"}));
    EXPECT_EQ(window.left(), 1000);
    EXPECT_EQ(window.top(), 500);
    EXPECT_EQ(window.background(), platform::Background::SystemColour);
    EXPECT_EQ(control("Combo1").toolTip(), " 名称最多可输五个汉字,选中后请按回车键   ");
    EXPECT_EQ(control("Command2").toolTip(), "按此键后，可键入新内容。");
    for (const char* list : {"List1", "List2"}) {
        const auto colour = control(list).backColour();
        EXPECT_EQ(colour, platform::Colour::rgb(149, 198, 251)) << list;
    }
}

TEST_F(LookTest, TheAssemblyTabKeepsItsPlacesAndItsButtonColumnClearOfTheLists) {
    open();
    struct Place {
        const char* name;
        int left, top, width, height;
    };
    const Place places[] = {
        {"Label6", 135, 405, 1110, 285},    {"Text8", 1170, 405, 420, 270},   {"Command11", 1620, 405, 870, 285},
        {"Command12", 2475, 405, 825, 285}, {"Combo2", 3780, 405, 2805, 300}, {"List2", 3735, 765, 3930, 4200},
    };
    for (const auto& place : places) {
        const auto& c = control(place.name);
        EXPECT_EQ((std::array<int, 4>{c.left(), c.top(), c.width(), c.height()}),
                  (std::array<int, 4>{place.left, place.top, place.width, place.height}))
            << place.name;
    }
    // The buttons between the lists are wider than designed, so that their captions show
    // unwrapped; the pool list gives them the room.
    const auto& pool = control("List1");
    EXPECT_EQ((std::array<int, 3>{pool.left(), pool.top(), pool.height()}), (std::array<int, 3>{90, 765, 4200}));
    for (const char* name : {"Label6", "Text8", "Command11", "Command12", "Combo2", "List1", "List2", "Command6",
                             "Command7", "Command8", "Command9", "Command10"}) {
        const auto& c = control(name);
        EXPECT_EQ(c.container(), &control("SSTab1")) << name;
        EXPECT_EQ(c.containerPage(), 2) << name;
        if (std::string_view(name).starts_with("Command") && c.top() > 765) {
            EXPECT_GE(c.left(), pool.left() + pool.width()) << name;
            EXPECT_LE(c.left() + c.width(), control("List2").left()) << name;
        }
    }
}

TEST_F(LookTest, NameAndCaptionBoxesTakeTheBytesOfTheirFields) {
    open();
    for (const char* box : {"Text1(0)", "Text1(5)", "Text1(12)", "Text2", "Text6", "Text3", "Text7"})
        EXPECT_EQ(control<platform::TextBox>(box).maxLength(), 20) << box;
    for (const char* box : {"Text4", "Text5"}) EXPECT_EQ(control<platform::TextBox>(box).maxLength(), 12) << box;
    // A unit name typed into the assembly tab's workshop box stops at the name field's bytes too.
    app.chooseTab(control<platform::TabControl>("SSTab1"), 2);
    app.type(control("Combo2"), "一二三四五六七八九十一");
    EXPECT_EQ(control("Combo2").text(), "一二三四五六七八九十");
}

}  // namespace
