// What a user sees of the login and password windows before typing anything: where each opens,
// its background, its labels, which boxes hide what is typed, how much they take, the tips.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "access/access_fixture.h"
#include "access/account_record.h"
#include "records/plant_units.h"
#include "records/record_file.h"

using namespace testsupport;

namespace {

struct Design {
    const char* window;
    int left, top;
    platform::Background background;
    std::vector<std::string> labels;             // captions of its labels, in any order
    std::vector<const char*> passwordBoxes;      // boxes that show "*" for each character
    std::vector<const char*> tenCharacterBoxes;  // ten bytes; the others take any length
    std::vector<const char*> tippedBoxes;        // boxes with the tip " 输入完成后请按回车键  "
};

const auto login = platform::Background::LoginPicture;

const Design designs[] = {
    {"DZKS", 2500, 1800, login, {"名称", "请输入密码"}, {"Text1"}, {"Text1"}, {}},
    {"AMM",
     100,
     200,
     login,
     {"名称", "请输入原密码", "请输入新密码", "再输入一遍"},
     {"Text1", "Text2", "Text3"},
     {"Text1", "Text2", "Text3"},
     {"Text1"}},
    {"BCPRM1", 2000, 1800, login, {"名称", "请输入密码"}, {"Text1"}, {"Text1"}, {}},
    {"cjrm", 2000, 1800, login, {"名称", "请输入密码"}, {"Text1"}, {"Text1"}, {}},
    // The new name takes the ten bytes of the account's name field.
    {"BCPMM1",
     2000,
     1500,
     login,
     {"名称", "请输入原密码", "新名称", "请输入新密码", "再输入一遍"},
     {"Text1", "Text2", "Text3"},
     {"Text1", "Text2", "Text3", "Text4"},
     {"Text1"}},
    {"cjrgm",
     2000,
     1500,
     login,
     {"名称", "请输入原密码", "新名称", "请输入新密码", "再输入一遍"},
     {"Text1", "Text2", "Text3"},
     {"Text1", "Text2", "Text3", "Text4"},
     {"Text1"}},
    {"dk", 1800, 1500, platform::Background::WindowBackColour, {}, {}, {}, {}},
};

class LoginWindowDesignTest : public accesstest::AccessTest {
protected:
    LoginWindowDesignTest() {
        // A unit with its accounts, so that the unit windows open on something.
        writeFileBytes("MOLVA\\XTWJ\\CPWJ\\cjmc.dat",
                       hexBytes(std::string(44, '0') + "D2BBB3B5BCE4" + "2020202020202020202020202020" + "0200"));
        writeFileBytes("MOLVA\\XTWJ\\cjcm.DAT", hexBytes("0200D2BBB3B5BCE42020202020202020202020202020"));
    }
    std::vector<std::string> labelCaptions(const platform::Window& w) {
        std::vector<std::string> captions;
        for (const auto& c : w.controls())
            if (c->kind() == platform::ControlKind::Label && !c->caption().empty()) captions.push_back(c->caption());
        return captions;
    }
};

TEST_F(LoginWindowDesignTest, EachWindowOpensInPlaceWithItsLabelsAndBoxes) {
    for (const Design& d : designs) {
        SCOPED_TRACE(d.window);
        platform::Window& w = window(d.window);
        w.show();
        ASSERT_TRUE(w.visible());
        EXPECT_EQ(w.left(), d.left);
        EXPECT_EQ(w.top(), d.top);
        EXPECT_EQ(w.background(), d.background);
        const auto captions = labelCaptions(w);
        for (const auto& label : d.labels)
            EXPECT_NE(std::find(captions.begin(), captions.end(), label), captions.end()) << label;
        for (const auto& c : w.controls()) {
            auto* box = dynamic_cast<const platform::TextBox*>(c.get());
            if (box == nullptr) continue;
            const auto in = [&](const std::vector<const char*>& names) {
                return std::find_if(names.begin(), names.end(), [&](const char* n) { return box->name() == n; }) !=
                       names.end();
            };
            EXPECT_EQ(box->passwordChar(), in(d.passwordBoxes) ? '*' : 0) << box->name();
            EXPECT_EQ(box->maxLength(), in(d.tenCharacterBoxes) ? 10 : 0) << box->name();
            EXPECT_EQ(box->toolTip(), in(d.tippedBoxes) ? " 输入完成后请按回车键  " : "") << box->name();
        }
        close(d.window);
    }
}

// A name longer than the user's name field could never match: the name box stops at the field's
// bytes, a Chinese character counting two and never cut in half.
TEST_F(LoginWindowDesignTest, EachNameBoxStopsAtItsNameFieldsBytes) {
    struct NameBox {
        const char* window;
        const char* typed;
        const char* kept;
    };
    const NameBox boxes[] = {
        {"DZKS", "张三李四王五赵六", "张三李四王五"},                                                // 12 bytes
        {"DZKS", "a张三李四王五赵", "a张三李四王"},   {"BCPRM1", "张三李四王五赵六", "张三李四王"},  // 10 bytes
        {"BCPRM1", "admin123456", "admin12345"},      {"cjrm", "a张三李四王五", "a张三李四"},
        {"AMM", "张三李四王五赵六", "张三李四王五"},  {"BCPMM1", "张三李四王五赵六", "张三李四王"},
        {"cjrgm", "a张三李四王五", "a张三李四"},
    };
    // Accounts set up, so that the password changes take a name.
    accounts::AccountRecord account;
    account.accountNo = 1;
    account.name = "a 1";
    for (const char* file : {accounts::administratorAccountFile, records::findPlantUnit(2)->accountFile})
        records::RecordFile(file, accounts::AccountRecord::length).write(1, account);
    for (const NameBox& b : boxes) {
        SCOPED_TRACE(std::string(b.window) + " " + b.typed);
        window(b.window).show();
        ASSERT_TRUE(open(b.window));
        type(b.window, "Combo1", b.typed);
        EXPECT_EQ(control(b.window, "Combo1").text(), b.kept);
        close(b.window);
    }
}

TEST_F(LoginWindowDesignTest, TheDepartmentLoginsPopupOpensOnlyOverItsBackground) {
    click("DPZ", "jljhb");
    app.mouseDown(control("DZKS", "Combo1"), platform::MouseButton::Right, 0, 0);
    EXPECT_EQ(app.openPopup(), nullptr);
    app.mouseDown(control("DZKS", "Text1"), platform::MouseButton::Right, 0, 0);
    EXPECT_EQ(app.openPopup(), nullptr);
    app.mouseDownOverWindow(window("DZKS"), platform::MouseButton::Right, 0, 0);
    EXPECT_NE(app.openPopup(), nullptr);
}

}  // namespace
