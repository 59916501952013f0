/*
 * Runs the profile screen as a table of fixed rows, whose titles and values are two string lists
 * indexed by row number. updateShowUser turns the active user into the value list and reloads the
 * table. Edits travel the other way: a request goes to ZQAccountOperations, and its success path
 * updates the active user, then the database, then the screen. The nickname comes in through the
 * cell delegate, the birthday when the overlay is closed, and the avatar through the image
 * cropper. A request can outlive the screen, so callbacks that need the screen hold it in a
 * QPointer and test it first.
 */
#include "account/ui/profile/ZQPersonalInfoVC.h"

#include "account/ui/SettingsTable.h"
#include <QTimeZone>

#include "account/NickName.h"
#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/profile/ZQAddressChooseVC.h"
#include "account/ui/profile/ZQCityList.h"
#include "account/ui/profile/ZQGenderChooseVC.h"
#include "account/ui/profile/ZQMySignatureVC.h"
#include "account/ui/security/ZQAccountSecurityVC.h"
#include "base/ImageWebCache.h"
#include "base/Length.h"
#include "base/ZQCheckDataTool.h"
#include "data/ZQDBManager.h"
#include "data/ZQImageCacheManager.h"
#include "models/ZQUser.h"
#include "platform/device/ImagePicker.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "screen/ui/CameraOrPhotosAlbum.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"
#include "widgets/ui/dialogs/ZQAlertView.h"

namespace zq {

namespace {

const QString kBlankCell = QStringLiteral("blankCell");
const QString kPictureCell = QStringLiteral("pictureCell");
const QString kPersonalInfoVCNormalCell = QStringLiteral("normalCell");
const QString kPersonalInfoVCNotFilled = QStringLiteral("尚未填写");
// parseDay and formatDay share this pattern, and a picked day is compared as text with the stored
// birthday, so it has to match the form in which birthdays are kept.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// updateShowUser sizes the value list with this count, while the table takes its row count from
// m_itemTitles. Both lists must keep 11 entries, in the order of the row constants below.
constexpr int kRowCount = 11;
constexpr int kAvatarRow = 1, kNicknameRow = 3, kEmailRow = 4, kGenderRow = 6, kBirthdayRow = 7, kAreaRow = 8,
              kSignatureRow = 10;
constexpr double kSpacerHeight = 12, kAvatarRowHeight = 90, kRowHeight = 54;
constexpr double kAvatarSize = 65, kAvatarTop = 11, kAvatarRightGap = 34;
constexpr double kPickerHeight = 140;
// A negative top inset moves the list 30 units up while the nickname is being edited.
constexpr double kEditInsetTop = -30;
constexpr double kInsetDuration = 0.4;
constexpr double kDismissDuration = 0.4;
constexpr qint64 kNicknameTakenCode = 999;

// The empty rows split the list into four blocks: avatar; nickname and e-mail; gender, birthday
// and area; signature. Adding or moving a row means changing this test, the row constants and
// m_itemTitles together.
bool isSpacer(int row) { return row == 0 || row == 2 || row == 5 || row == 9; }

void personalInfoVCTip(const QString& text) { ZQTranslucenceView::showTipsWithTitle(text); }

QTimeZone deviceZone() { return QTimeZone(Device::profile().timeZone.toUtf8()); }

// Gives midnight of the day in the device's zone, or an invalid QDateTime when the text does not
// fit the pattern; callers have to check isValid for stored text.
QDateTime parseDay(const QString& text) {
  const QDate day = QDate::fromString(text, kDateFormat);
  if (!day.isValid()) return {};
  return QDateTime(day, QTime(0, 0), deviceZone());
}

// Converts to the same zone that parseDay uses. With differing zones, midnight of 1990-05-17 could
// come out as 1990-05-16.
QString formatDay(const QDateTime& moment) { return moment.toTimeZone(deviceZone()).toString(kDateFormat); }

QRectF screenBounds() {
  const DeviceProfile& p = Device::profile();
  return {0, 0, p.width, p.height};
}

// The success callbacks assign accepted values through this pointer, so it has to refer to the
// user object held by the manager. It may be null, and each caller handles that.
std::shared_ptr<ZQUser> activeUser() { return ZQUserManager::shareUserManager().activeUser(); }

// Writes the active user as it is at this moment, so a new value must be assigned to the user
// before the call. Without an active user nothing is written.
void storeActiveUser() {
  if (const auto user = activeUser()) ZQDBManager::shareDBManager().modifyUser(*user, 0);
}

QString errorText(const ZQErrorPtr& error) { return error ? error->errorMessage() : QString(); }

}  // namespace

ZQPersonalInfoVC* ZQPersonalInfoVC::editorOnStack(ui::NavigationController* nav) {
  if (!nav) return nullptr;
  // Both reverse iterators must come from one container, hence the named local instead of two
  // calls. The search starts at the back, where the top controller is.
  const QList<ui::ViewController*> stack = nav->viewControllers();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (auto* editor = qobject_cast<ZQPersonalInfoVC*>(*it)) return editor;
  return nullptr;
}

ZQPersonalInfoVC::ZQPersonalInfoVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("个人资料")); }

// The observer added in viewDidLoad captures a bare this, so it has to be gone before the object
// is.
ZQPersonalInfoVC::~ZQPersonalInfoVC() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQPersonalInfoVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // The avatar placeholder and the row arrow are shared pictures.
  registerCommonArt();
  // The index is the row number: empty strings stand at the spacer rows 0, 2, 5 and 9, and for
  // instance index 7 is the birthday title. Until this list is filled the table reports no rows.
  m_itemTitles = {QString(),           QStringLiteral("头像"), QString(),
                  QStringLiteral("昵称"), QStringLiteral("邮箱"), QString(),
                  QStringLiteral("性别"), QStringLiteral("生日"), QStringLiteral("所在地"),
                  QString(),           QStringLiteral("个性签名")};
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("个人资料"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  view()->addSubview(tableView());
  // The table was added after the bar and would cover it, so the bar is raised again.
  bringNavigationBarToFront(this);
  updateShowUser();
  // Kept so that personalViewCellDidEndEdit can tell whether the nickname was really changed.
  m_curUser = activeUser();
  setAssetsLibrary(this, &PhotoLibrary::shared());
  // Other screens and the avatar and nickname paths of this one post this notification; the values
  // are rebuilt from the active user before the rows are drawn again.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kZQMyAccoutInfoChangedNotification),
                                                  nullptr, [this](const Notification&) {
                                                    updateShowUser();
                                                    tableView()->reloadData();
                                                  });
}

void ZQPersonalInfoVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
  // Clears an inset that nickname editing may have left when another screen came on top.
  tableView()->setContentInset(ui::EdgeInsets{});
}

// Built on first use, so updateShowUser and the delegate methods can call it without caring about
// order. It needs view(), both as the parent and for the background colour.
ui::TableView* ZQPersonalInfoVC::tableView() {
  if (m_tableView) return m_tableView;
  m_tableView = settingstable::makeTable(view(), view()->backgroundColor(), false);
  // Type 2 gives spacer cells no text field. The picture and normal cells below use type 0 and so
  // carry one.
  m_tableView->registerCellClass(kBlankCell, [](const QString& id) {
    return new ZQPersonalViewCell(ui::TableViewCell::Style::Default, id, 2);
  });
  for (const QString& id : {kPictureCell, kPersonalInfoVCNormalCell})
    m_tableView->registerCellClass(id, [](const QString& cellId) {
      return new ZQPersonalViewCell(ui::TableViewCell::Style::Default, cellId, 0);
    });
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  return m_tableView;
}

ui::DatePicker* ZQPersonalInfoVC::datePicker() {
  if (m_datePicker) return m_datePicker;
  const QRectF screen = screenBounds();
  m_datePicker = new ui::DatePicker(this);
  m_datePicker->setMode(ui::DatePicker::Mode::Date);
  m_datePicker->setBackgroundColor(style::kWhite);
  m_datePicker->setFrame(QRectF(0, screen.height() - kPickerHeight, screen.width(), kPickerHeight));
  const QDateTime now = Clock::current()->now();
  // Birthdays are limited to the span from 1920-01-01 to the moment the picker is created.
  m_datePicker->setMinimumDate(parseDay(QStringLiteral("1920-01-01")));
  m_datePicker->setMaximumDate(now);
  const auto user = activeUser();
  const QDateTime birthday = user && !user->birthday.isEmpty() ? parseDay(user->birthday) : QDateTime();
  // The stored birthday is the starting position; without a user, or with an empty or unreadable
  // birthday, the picker starts at the current day. This happens at creation only, and later
  // openings find the picker as it was left.
  m_datePicker->setDate(birthday.isValid() ? birthday : now);
  return m_datePicker;
}

// ---- shown values ----

bool ZQPersonalInfoVC::isMissingValue(const QString& value) {
  return value.isNull() || value.isEmpty() || value == QLatin1String("<null>") || value == QLatin1String("(null)");
}

// Rebuilds all values at once, so it can be called after any change. With no active user an empty
// ZQUser stands in and the same rules apply to it.
void ZQPersonalInfoVC::updateShowUser() {
  const auto user = activeUser();
  ZQUser none;
  const ZQUser& u = user ? *user : none;
  const auto shown = [](const QString& value) { return isMissingValue(value) ? kPersonalInfoVCNotFilled : value; };
  QString email;
  // Three cases: a null e-mail falls back to the account name if that has the form of an address,
  // otherwise to the not-filled text; an e-mail that is present but counts as missing, such as
  // "<null>", shows an empty value; any other is shown as it is.
  if (!u.email.isNull())
    email = isMissingValue(u.email) ? QString() : u.email;
  else
    email = isValidEmailAddress(u.account) ? u.account : kPersonalInfoVCNotFilled;
  // Starting from a fresh list leaves the spacer and avatar rows empty, so the text field inside
  // the avatar cell shows nothing.
  m_infos = QStringList(kRowCount, QString());
  m_infos[kNicknameRow] = shown(u.nickname);
  m_infos[kEmailRow] = email;
  m_infos[kGenderRow] = u.genderText();
  m_infos[kBirthdayRow] = shown(u.birthday);
  m_infos[kAreaRow] = isMissingValue(u.areaIds) ? kPersonalInfoVCNotFilled : getAddressFromAreaId(u.areaIds);
  m_infos[kSignatureRow] = shown(u.desrc);
  tableView()->reloadData();
}

QString ZQPersonalInfoVC::getAddressFromAreaId(const QString& areaId) { return ZQCityList::areaText(areaId); }

bool ZQPersonalInfoVC::isValidNickName(const QString& text) { return zq::isValidNickName(text); }

qsizetype ZQPersonalInfoVC::unicodeLengthOfString(const QString& text) { return unicodeLength(text); }

bool ZQPersonalInfoVC::isValidEmailAddress(const QString& text) { return ZQCheckDataTool::checkForEmail(text); }

// ---- the list ----

double ZQPersonalInfoVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  // The heights add up to 4 × 12 + 90 + 6 × 54 = 462.
  if (isSpacer(path.row)) return kSpacerHeight;
  return path.row == kAvatarRow ? kAvatarRowHeight : kRowHeight;
}

bool ZQPersonalInfoVC::shouldHighlightRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  return !isSpacer(path.row);
}

ui::TableViewCell* ZQPersonalInfoVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const QString id = isSpacer(path.row) ? kBlankCell : path.row == kAvatarRow ? kPictureCell : kPersonalInfoVCNormalCell;
  auto* cell = qobject_cast<ZQPersonalViewCell*>(table->dequeueReusableCell(id, path));
  if (!cell) return nullptr;
  // Set on each pass because the table hands out reused cells; without it the start and end of
  // nickname editing would not reach this screen.
  cell->setDelegate(this, this);
  if (isSpacer(path.row)) {
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(table->backgroundColor());
    cell->contentView()->setBackgroundColor(table->backgroundColor());
    cell->hideRightIntoImage();
    cell->configureCellWithTitle(QString(), QString());
    return cell;
  }
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  cell->configureCellWithTitle(m_itemTitles.value(path.row), m_infos.value(path.row));
  // With reload false no completion is installed, so drawing the row does not post the account
  // notification. That keeps the notification's own reloadData from setting off another round.
  if (path.row == kAvatarRow) setupPictureCell(cell, path, false, nullptr);
  return cell;
}

void ZQPersonalInfoVC::willDisplayCell(ui::TableView*, ui::TableViewCell* tableCell, const ui::IndexPath& path) {
  auto* cell = qobject_cast<ZQPersonalViewCell*>(tableCell);
  if (!cell) return;
  // Normal cells are shared between rows, so the field is switched both ways: a cell that last
  // served the nickname must become read-only when it turns up as, say, the area row.
  if (ui::TextField* field = cell->cellTextField()) field->setEnabled(path.row == kNicknameRow);
  // These rows follow another row of the same block, so they get the partial line at the top as a
  // divider; the first row of a block does not.
  const bool inset = path.row == kEmailRow || path.row == kBirthdayRow || path.row == kAreaRow;
  cell->showTopPartLine(inset);
  cell->showTopWholeLine(false);
  cell->showBottomWholeLine(false);
}

void ZQPersonalInfoVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  ui::NavigationController* nav = navigationController();
  const auto user = activeUser();
  switch (path.row) {
    case kAvatarRow:
      ZQUserTrackManager::updateUserTrackWithViewId(71, -19);
      choosePickPhotosMethod();
      break;
    case kNicknameRow:
      ZQUserTrackManager::updateUserTrackWithViewId(72, -19);
      // Giving the field the focus starts the edit, and the cell then reports back through
      // personalViewCellDidBeginEdit. A row without a cell at this moment is ignored.
      if (auto* cell = qobject_cast<ZQPersonalViewCell*>(table->cellForRowAtIndexPath(path)))
        if (cell->cellTextField()) cell->cellTextField()->becomeFirstResponder();
      break;
    case kEmailRow:
      ZQUserTrackManager::updateUserTrackWithViewId(73, -19);
      if (nav) nav->pushViewController(new ZQAccountSecurityVC, true);
      break;
    case kGenderRow:
      // The chooser is created only when there is a navigation controller to take it; the same
      // holds for the area and signature screens.
      if (nav) {
        auto* chooser = new ZQGenderChooseVC;
        // Gender 2 selects index 0; any other value, or no user, selects index 1.
        chooser->setCurrentSexIndex(user && user->gender == 2 ? 0 : 1);
        nav->pushViewController(chooser, true);
      }
      break;
    case kBirthdayRow: {
      ZQUserTrackManager::updateUserTrackWithViewId(75, -19);
      // The overlay reports its closing to translucenceViewDidEndTouch, which reads the picked day
      // and sends it.
      auto* overlay = new ZQTranslucenceView(screenBounds());
      overlay->setDelegate(this, this);
      overlay->showView(datePicker(), 1);
      break;
    }
    case kAreaRow:
      if (nav) {
        auto* chooser = new ZQAddressChooseVC;
        chooser->setViewType(0);
        chooser->setTitle(QStringLiteral("地区"));
        nav->pushViewController(chooser, true);
      }
      break;
    case kSignatureRow:
      if (nav) {
        auto* signature = new ZQMySignatureVC;
        signature->setTitle(QStringLiteral("个性签名"));
        nav->pushViewController(signature, true);
      }
      break;
    default: break;
  }
}

// ---- nickname ----

void ZQPersonalInfoVC::setInsetTop(double top) {
  QPointer<ui::TableView> table(tableView());
  ui::Animator::animate(kInsetDuration, [table, top] {
    if (!table) return;
    // Reads the current inset and changes its top alone, so the other three sides keep their
    // values. The QPointer covers a table that is deleted before the block runs.
    ui::EdgeInsets inset = table->contentInset();
    inset.top = top;
    table->setContentInset(inset);
  });
}

void ZQPersonalInfoVC::personalViewCellDidBeginEdit(ZQPersonalViewCell* cell) {
  if (tableView()->indexPathForCell(cell).row == kNicknameRow) setInsetTop(kEditInsetTop);
}

void ZQPersonalInfoVC::personalViewCellDidEndEdit(ZQPersonalViewCell* cell) {
  // Comes first so that the list moves back down on every path, including the early returns below.
  setInsetTop(0);
  const bool nicknameRow = tableView()->indexPathForCell(cell).row == kNicknameRow;
  const QString text = cell->cellTextField() ? cell->cellTextField()->text() : QString();
  const QString current = m_curUser ? m_curUser->nickname : QString();
  // An unchanged name sends no request, and an empty one is handled at the end of the method.
  if (nicknameRow && !text.isEmpty() && text != current) {
    if (!isValidNickName(text)) {
      personalInfoVCTip(QStringLiteral("昵称格式不符合要求"));
      return;
    }
    const qsizetype weight = unicodeLengthOfString(text);
    // The bounds are inclusive and apply to the result of unicodeLengthOfString, not to
    // QString::size: 4 and 20 pass, 3 and 21 are refused.
    if (weight < 4 || weight > 20) {
      personalInfoVCTip(QStringLiteral("昵称字符长度必须介于4到20个之间"));
      return;
    }
    submitNickname(text);
  }
  if (text.isEmpty()) {
    ui::ProgressHud::showError(QStringLiteral("昵称不能为空字符！"));
    // The value list still holds the previous nickname, so reloading puts it back into the emptied
    // field.
    tableView()->reloadData();
  }
}

void ZQPersonalInfoVC::submitNickname(const QString& nickname) {
  // The request is a separate ZQUser with just the nickname set; the active user stays untouched
  // until the service has accepted the change.
  ZQUser request;
  request.nickname = nickname;
  ui::ProgressHud::show(QStringLiteral("提交修改信息.."));
  QPointer<ZQPersonalInfoVC> self(this);
  ZQAccountOperations::shareDataManger().editUserNicknameWithUser(
      request,
      [self, nickname](bool) {
        ui::ProgressHud::dismiss();
        personalInfoVCTip(QStringLiteral("提交成功"));
        // Model and database are updated even if the screen has been closed meanwhile; only the
        // redraw depends on self. The assignment has to precede storeActiveUser, which saves
        // whatever the active user holds.
        if (const auto user = activeUser()) user->nickname = nickname;
        storeActiveUser();
        if (self) self->updateShowUser();
        // Tells the other listeners, and this screen's own observer as well, so it goes out after
        // the user has its new name.
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMyAccoutInfoChangedNotification));
      },
      [self](const ZQErrorPtr& error) {
        ui::ProgressHud::dismiss();
        // Code 999 gets its own text, that the name is already taken; other errors show the
        // message they carry.
        if (error && error->errorCode() == kNicknameTakenCode)
          personalInfoVCTip(QStringLiteral("此昵称太受欢迎，已有人抢了"));
        else
          personalInfoVCTip(errorText(error));
        // m_infos was not changed, so the reload replaces the refused text with the old nickname.
        if (self) self->tableView()->reloadData();
      });
}

// ---- birthday and the photo-source sheet's overlay ----

void ZQPersonalInfoVC::translucenceViewDidEndTouch(ZQTranslucenceView* view, ui::View* customView) {
  // Both the photo sheet and the date picker are shown on such an overlay, so this method serves
  // the two; the QPointer is null once the sheet has been deleted.
  if (m_actionSheet) m_actionSheet->dismiss();
  // The null test matters: before the picker exists m_datePicker is null too, and two null
  // pointers would compare as equal.
  const bool picker = customView && customView == m_datePicker.data();
  // Read now, before the picker is detached from the overlay by the animation's completion.
  const QString day = picker ? formatDay(m_datePicker->date()) : QString();
  QPointer<ZQTranslucenceView> overlay(view);
  QPointer<ZQPersonalInfoVC> self(this);
  ui::Animator::animate(kDismissDuration, [] {}, [overlay, self](bool) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQAlertViewDismissNotification));
    if (!overlay) return;
    // The picker is kept for the next time: take it back before the overlay goes.
    if (self && self->m_datePicker && self->m_datePicker->superview() == overlay.data()) {
      // The superview test above leaves the picker alone if it has moved to another overlay by
      // now. Giving it this controller as parent matters because deleting a QObject deletes its
      // children.
      self->m_datePicker->removeFromSuperview();
      self->m_datePicker->setParent(self.data());
    }
    overlay->removeFromSuperview();
    overlay->deleteLater();
  });
  if (!picker) return;
  const auto user = activeUser();
  // With "1990-05-17" stored and the picker still on that day, closing the overlay sends nothing.
  if (user && day == user->birthday) return;
  submitBirthday(day);
}

void ZQPersonalInfoVC::submitBirthday(const QString& birthday) {
  ZQUser request;
  request.birthday = birthday;
  ui::ProgressHud::show(QStringLiteral("正在修改.."));
  QPointer<ZQPersonalInfoVC> self(this);
  // Follows submitNickname: the active user changes first, is then stored, and the row is redrawn
  // if the screen still exists. The failure path needs no screen, because the birthday row still
  // shows the old value.
  ZQAccountOperations::shareDataManger().editUserBirthdayWithUser(
      request,
      [self, birthday](bool) {
        ui::ProgressHud::dismiss();
        personalInfoVCTip(QStringLiteral("修改成功"));
        if (const auto user = activeUser()) user->birthday = birthday;
        storeActiveUser();
        if (self) self->updateShowUser();
      },
      [](const ZQErrorPtr& error) {
        ui::ProgressHud::dismiss();
        personalInfoVCTip(errorText(error));
      });
}

// ---- avatar ----

void ZQPersonalInfoVC::choosePickPhotosMethod() {
  QPointer<ZQPersonalInfoVC> self(this);
  auto* sheet = new ZQActionSheet(
      QString(), {QStringLiteral("拍照"), QStringLiteral("从手机相册选择"), QStringLiteral("取消")},
      {ZQActionSheetItemNormal, ZQActionSheetItemNormal, ZQActionSheetItemNormal}, [self](qint64 index) {
        // Index 0 opens the camera and 1 the photo library; cancel is 2 and opens nothing. The
        // dismiss notification is posted for each of them, even when the screen is gone.
        if (self) {
          if (index == 0)
            showCameraControllerFromViewController(self, self, self);
          else if (index == 1)
            showMediaBrowserFromViewController(self, self, self);
        }
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQAlertViewDismissNotification));
      });
  // Remembered so that a touch on the overlay can dismiss the sheet as well.
  m_actionSheet = sheet;
  auto* overlay = new ZQTranslucenceView(screenBounds());
  overlay->setDelegate(this, this);
  overlay->showView(sheet, 1);
}

void ZQPersonalInfoVC::imageCropperDidCancel(VPImageCropperViewController*) {
  if (ImagePicker* picker = imagePicker(this)) picker->dismissViewController(true);
}

void ZQPersonalInfoVC::imageCropperDidFinished(VPImageCropperViewController*, const ui::Image& edited) {
  if (ImagePicker* picker = imagePicker(this)) picker->dismissViewController(true);
  QPointer<ZQPersonalInfoVC> self(this);
  // The parameter is a reference that may not last until the dispatched block runs, so the block
  // gets its own copy. The upload starts from the main queue, after the dismissal of the picker
  // has been requested.
  const ui::Image image = edited;
  dispatchMain([self, image] {
    if (self) self->uploadAvatar(image);
  });
}

// A chain of steps under one progress HUD: upload the picture, fetch the user again, drop the old
// cover from the image cache, store the fetched user, wait 10000 ms (10 seconds), then load the
// new picture. A failed upload or fetch ends the chain and shows its error in the HUD.
void ZQPersonalInfoVC::uploadAvatar(const ui::Image& image) {
  ui::ProgressHud::show(QStringLiteral("正在更新头像.."));
  const auto user = activeUser();
  // Taken before the upload, so the later fetch asks for the user who started it even if the
  // active user changes in between.
  const qint64 userId = user ? user->userId : kAnonymousUserId;
  QPointer<ZQPersonalInfoVC> self(this);
  auto& operations = ZQAccountOperations::shareDataManger();
  operations.uploadUserCoverWithType(
      1, QString(), image.pixels(),
      [self, userId](bool) {
        ZQAccountOperations::shareDataManger().getUserInfoWithUserId(
            userId,
            [self](const std::shared_ptr<ZQUser>& fetched) {
              const auto old = activeUser();
              // The old address has to be read before setActiveUser replaces the user, since that
              // is the cache entry to remove.
              const QString cover = old ? old->cover : QString();
              ZQImageCacheManager::shareManager().removeImageCacheWithUrl(cover, [self, fetched] {
                // A null result leaves the active user and its stored row as they are; the chain
                // still goes on to the redraw, which ends the HUD.
                if (fetched) {
                  ZQUserManager::shareUserManager().setActiveUser(fetched);
                  ZQDBManager::shareDBManager().modifyUser(*fetched, 0);
                }
                dispatchAfter(kAvatarRedrawDelayMs, [self] {
                  // Without the screen nothing is redrawn, but the HUD of the chain still goes.
                  if (!self) {
                    ui::ProgressHud::dismiss();
                    return;
                  }
                  ui::TableView* table = self->tableView();
                  const ui::IndexPath row{0, kAvatarRow};
                  // If the table has no cell for the row, setupPictureCell runs the completion at
                  // once, so the HUD goes in that case too.
                  self->setupPictureCell(table->cellForRowAtIndexPath(row), row, true,
                                         [] { ui::ProgressHud::dismiss(); });
                });
              });
            },
            [](const ZQErrorPtr& error) { ui::ProgressHud::showError(errorText(error)); });
      },
      [](const ZQErrorPtr& error) { ui::ProgressHud::showError(errorText(error)); });
}

// Replaces the avatar view of a cell and starts loading the active user's cover. The completion
// runs when the cell is null or, with reload true, when loading ends; with reload false and a cell
// present it is not called.
void ZQPersonalInfoVC::setupPictureCell(ui::TableViewCell* cell, const ui::IndexPath&, bool reload,
                                        std::function<void()> completion) {
  if (!cell) {
    if (completion) completion();
    return;
  }
  // Works on a copy of the list, because removing a view changes the subviews. Old avatars have to
  // go, or a reused cell would gather one more picture each time it is drawn.
  const QList<ui::View*> old = cell->contentView()->subviews();
  for (ui::View* v : old)
    if (v->tag() == kAvatarTag && qobject_cast<ui::ImageView*>(v)) {
      v->removeFromSuperview();
      v->deleteLater();
    }
  // The picture is placed from the right edge: with a table 375 wide, right is 341 and the avatar
  // covers x from 276 to 341 and y from 11 to 76 of the 90 high row.
  const double right = tableView()->frame().width() - kAvatarRightGap;
  auto* avatar = new ui::ImageView;
  avatar->setTag(kAvatarTag);
  avatar->setFrame(QRectF(right - kAvatarSize, kAvatarTop, kAvatarSize, kAvatarSize));
  cell->contentView()->addSubview(avatar);
  const auto user = activeUser();
  const QString cover = user ? user->cover : QString();
  ZQWebImageCompletion done;
  if (reload) {
    done = [completion](const ui::Image&, const std::optional<NetError>& error, ImageCacheType, const QUrl&) {
      if (error)
        ui::ProgressHud::showError(QStringLiteral("加载图片失败"));
      else
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMyAccoutInfoChangedNotification));
      if (completion) completion();
    };
  }
  zq_setAvatorWithURL(avatar, cover, ui::ImageStore::named(QStringLiteral("default_head")), reload, 0,
                      std::move(done));
}

}  // namespace zq
