// The account security screens rendered at both phone widths, for looking at.
#include "SecurityTestSupport.h"
#include "account/ui/security/ZQAccountSecurityVC.h"
#include "account/ui/security/ZQChangePwdVC.h"
#include "account/ui/security/ZQLookforPasswordVC.h"
#include "account/ui/security/ZQPasswordProtectVC.h"
#include "account/ui/security/ZQPwdByMailVC.h"
#include "account/ui/security/ZQSocialBindingVC.h"
#include "account/ui/security/ZQVerifyEmailVC.h"

namespace zq::test {
namespace {

class ScreenRenderTest : public SecurityTest {};

TEST_F(ScreenRenderTest, EveryScreenAtBothWidths) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    show(profile);
    const QString width = QString::number(int(profile.width));
    signIn(3003, 160 | 2);
    const QList<std::pair<QString, std::function<ui::ViewController*()>>> screens = {
        {"binding", [] { return new ZQSocialBindingVC; }},
        {"security", [] { return new ZQAccountSecurityVC; }},
        {"recovery_choice",
         [] {
           auto* vc = new ZQLookforPasswordVC;
           vc->setAccount(QStringLiteral("demo"));
           return vc;
         }},
        {"recovery_mail", [] { return new ZQPwdByMailVC; }},
        {"change_password", [] { return new ZQChangePwdVC; }},
        {"question_setting", [] { return new ZQPasswordProtectVC; }},
        {"verify_email",
         [] {
           auto* vc = new ZQVerifyEmailVC;
           vc->setSubEmail(QStringLiteral("user3003@example.com"));
           return vc;
         }},
    };
    for (const auto& [name, make] : screens) {
      SCOPED_TRACE(name.toStdString() + " " + width.toStdString());
      ui::ViewController* screen = push(make());
      EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
      EXPECT_EQ(top(), screen);
      savePng(name + "_" + width);
      nav()->popToRootViewController(false);
      driver->settle();
    }
  }
}

}  // namespace
}  // namespace zq::test
