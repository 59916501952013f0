// The settings row that sums up the social bindings: icons per bit, reuse, the ignored
// sub-title and the bottom line's left end.
#include "SecurityTestSupport.h"
#include "account/ui/security/ZQSocialSettingCell.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace zq::test {
namespace {

class SocialSettingCellTest : public SecurityTest {
 protected:
  // Fills the row the way the settings list does for a user of `state`.
  static void fill(ZQSocialSettingCell* cell, qint64 state) {
    ZQUser user;
    user.userState = state;
    cell->configureCellWithTitle(QStringLiteral("社交帐号绑定"));
    cell->resetUnBinding();
    if (user.isTrueOfUserStateType(16)) cell->showWeiboBinding(true);
    if (user.isTrueOfUserStateType(32)) cell->showQQBinding(true);
    if (user.isTrueOfUserStateType(128)) cell->showWeixinBinding(true);
  }
  static bool showsImage(ui::ImageView* view, const char* name) {
    return ui::ImageStore::baseName(view->image().name()) == QLatin1String(name);
  }
  static QString icons(ZQSocialSettingCell* cell) {
    return QStringLiteral("%1 %2 %3")
        .arg(showsImage(cell->weixinBindingImg(), "weixin_binding") ? "W" : "w",
             showsImage(cell->qqBindingImg(), "qq_binding") ? "Q" : "q",
             showsImage(cell->weiboBindingImg(), "weibo_binding") ? "B" : "b");
  }
};

TEST_F(SocialSettingCellTest, IconsFollowEachBitAndReuseShowsOnlyTheNewUser) {
  auto* cell = new ZQSocialSettingCell(ui::TableViewCell::Style::Default, QStringLiteral("socialSettingCell"));
  cell->setFrame(QRectF(0, 0, 375, 44));
  EXPECT_EQ(icons(cell), "w q b");
  EXPECT_TRUE(cell->bottomLine()->isHidden());
  const QList<std::pair<qint64, QString>> cases = {
      {0, "w q b"}, {16, "w q B"}, {32, "w Q b"}, {128, "W q b"}, {48, "w Q B"}, {160, "W Q b"}, {144, "W q B"},
      {176, "W Q B"}, {176 | 4 | 256, "W Q B"}, {0, "w q b"},  // reused for a user with nothing bound
  };
  for (const auto& [state, expected] : cases) {
    fill(cell, state);
    EXPECT_EQ(icons(cell), expected) << state;
  }
  // A show call changes its own icon only.
  cell->showQQBinding(true);
  EXPECT_EQ(icons(cell), "w Q b");

  cell->configureCellWithTitle(QStringLiteral("社交帐号"), QStringLiteral("不显示"));
  EXPECT_EQ(cell->titleLabel()->text(), "社交帐号");
  EXPECT_EQ(driver->findByText(QStringLiteral("不显示"), cell), nullptr);

  // Layout: from the right, arrow, Weibo, QQ, WeChat.
  cell->layoutIfNeeded();
  const auto right = [](ui::View* v) { return v->frame().right(); };
  EXPECT_DOUBLE_EQ(right(cell->intoImage()), 375 - 15);
  EXPECT_DOUBLE_EQ(right(cell->weiboBindingImg()), cell->intoImage()->frame().left() - 15);
  EXPECT_DOUBLE_EQ(right(cell->qqBindingImg()), cell->weiboBindingImg()->frame().left() - 17);
  EXPECT_DOUBLE_EQ(right(cell->weixinBindingImg()), cell->qqBindingImg()->frame().left() - 17);

  const auto before = cell->bottomLineLeftConstraint();
  cell->showBottomWholeLine();
  cell->layoutIfNeeded();
  EXPECT_FALSE(before->isActive());
  EXPECT_DOUBLE_EQ(cell->bottomLine()->frame().left(), 0);
  cell->showBottomPartLine();
  cell->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(cell->bottomLine()->frame().left(), 15);
  EXPECT_TRUE(cell->bottomLine()->isHidden());

  fill(cell, 32 | 128);
  cell->bottomLine()->setHidden(false);
  EXPECT_FALSE(driver->savePng(outputDir(), QStringLiteral("social_setting_cell"), cell).isEmpty());
  delete cell;
}

}  // namespace
}  // namespace zq::test
