// The profile screens rendered at both phone widths, for looking at.
#include "ProfileTestSupport.h"
#include "account/ui/profile/ZQAddressChooseVC.h"
#include "account/ui/profile/ZQGenderChooseVC.h"
#include "account/ui/profile/ZQMySignatureVC.h"
#include "platform/ui/ImageView.h"

namespace zq::test {
namespace {

// Takes the profile editor and the screens around it through one fixed tour and saves a picture of
// each step, once per phone width. Each pass opens a fresh window, stores a demo user, then pushes
// screens, saves them and pops back to the root. The pictures are not compared with anything here;
// the checks cover whether the taps land and the requests settle. A user must be stored before the
// editor opens, because the pictures are meant to show that user's values.
class ProfileRenderTest : public ProfileTest {
 protected:
  // Dismisses the date picker or the photo sheet by tapping a fixed point near the top left. The
  // point has to lie outside both panels at both window heights, 568 and 667.
  void closeOverlay() {
    ASSERT_TRUE(driver->tapAt(QPointF(20, 120)));
    driver->settle();
  }
  void back() {
    nav()->popToRootViewController(false);
    driver->settle();
  }
};

TEST_F(ProfileRenderTest, EveryScreenAtBothWidths) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    showAt(profile);
    // Gives "_320" or "_375", so the second pass does not overwrite the pictures of the first.
    const QString w = QStringLiteral("_") + QString::number(int(profile.width));
    SCOPED_TRACE(w.toStdString());

    profileUser();
    ZQPersonalInfoVC* editor = openEditor();
    // The avatar comes from the service.
    EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
    savePng("profile_editor" + w);

    ASSERT_TRUE(driver->tap(row(editor, 7)));
    driver->settle();
    savePng("profile_date_picker" + w);
    closeOverlay();
    ASSERT_TRUE(driver->tap(row(editor, 1)));
    driver->settle();
    savePng("profile_photo_sheet" + w);
    closeOverlay();

    ASSERT_TRUE(driver->tap(row(editor, 6)));
    driver->settle();
    savePng("profile_gender" + w);
    back();
    editor = nullptr;  // gone with the pop

    auto* provinces = push(new ZQAddressChooseVC);
    savePng("profile_provinces" + w);
    // 广东, further down the list.
    provinces->tableView()->scrollToRowAtIndexPath(ui::IndexPath{0, 18}, ui::TableViewScrollPosition::Middle, false);
    driver->settle();
    ASSERT_TRUE(driver->tap(driver->cellAt(provinces->tableView(), ui::IndexPath{0, 18})))
        << driver->lastFailure().toStdString();
    driver->settle();
    savePng("profile_cities" + w);
    back();

    editor = openEditor();
    ASSERT_TRUE(driver->tap(row(editor, 10)));
    driver->settle();
    savePng("profile_signature_filled" + w);
    back();

    // No avatar and long values.
    profileUser([](ZQUser& u) {
      u.cover = QString();
      u.nickname = QStringLiteral("一二三四五六七八九十");
      u.email = QStringLiteral("a.very.long.mail.address.for.testing@example-mail.com");
      // Sixty units, ten more than the 50 the signature screen allows, so the row has to cope with
      // text that could not be sent from there.
      u.desrc = QString(60, QChar(0x4E66));
      u.areaIds = QStringLiteral("656523");
    });
    editor = openEditor();
    savePng("profile_editor_long_values" + w);
    back();

    // profileUser sets the cover and the area again, so the long-value case does not leak into
    // this one.
    profileUser([](ZQUser& u) { u.desrc = QString(); });
    editor = openEditor();
    ASSERT_TRUE(driver->tap(row(editor, 10)));
    driver->settle();
    savePng("profile_signature_empty" + w);
    back();
  }
}

}  // namespace
}  // namespace zq::test
