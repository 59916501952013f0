/*
 * Runs the registration form: four text rows, an e-mail list attached to the first, and one button
 * that submits. The return key moves the focus from row to row, and the list's own return is
 * routed through the same step. On submit the four texts are read in row order, go through
 * checkInputs, and reach the account operations only when no message comes back. Success posts the
 * login notice and then the registration notice before the navigation controller is dismissed;
 * failure leaves the form open with a tip.
 */
#include "account/ui/login/ZQRegisterViewController.h"

#include "account/NickName.h"
#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/FieldChain.h"
#include "account/ui/login/ZQAccountAlert.h"
#include "base/Length.h"
#include "base/ZQCheckDataTool.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kRegisterViewControllerFormInset = 12.5;
constexpr double kRegisterViewControllerFormTop = 15;
constexpr double kRegisterViewControllerFormHeightLess = 79;  // 44 + 15 + 20
constexpr double kRegisterViewControllerRowHeight = 44;
constexpr double kRegisterViewControllerFooterHeight = 80;
const QString kRegisterViewControllerCellId = QStringLiteral("registerCell");
}  // namespace

ZQRegisterViewController::ZQRegisterViewController(QObject* parent) : ZQBaseVC(parent) { setShowNavigaitionBar(true); }

void ZQRegisterViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  setTitle(QStringLiteral("注册"));
  // Row count and placeholders come from this list, while the submit step reads exactly four texts
  // in this order and cellForRowAtIndexPath tests fixed row numbers. A new or moved row needs all
  // three changed together.
  m_dataArray = {QStringLiteral("邮箱"), QStringLiteral("昵称"), QStringLiteral("密码"), QStringLiteral("确认密码")};
  view()->addSubview(tableView());

  ui::NavigationItem* item = navigationItem();
  auto* title = new ui::Label(QStringLiteral("注册"));
  title->setFrame(QRectF(0, 0, 100, 44));
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setTextColor(style::kWhite);
  title->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
  title->setBackgroundColor(style::kClear);
  item->setTitleView(title);
  // The bar item keeps this action, so it holds a guarded pointer and does nothing once the screen
  // is destroyed.
  QPointer<ZQRegisterViewController> self(this);
  setBackBarButtonItemToItem(this, item, this, [self] {
    if (self) self->didBackBarButonItem();
  });

  auto* tap = new ui::TapGestureRecognizer;
  // The tap only takes the keyboard away; the touch must still reach the field or button under it.
  tap->setCancelsTouchesInView(false);
  tap->addTarget([this](ui::GestureRecognizer*) { tapToHideKeyboard(); });
  tableView()->addGestureRecognizer(tap);
}

void ZQRegisterViewController::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // Repeated on each appearance, since the bar belongs to the navigation controller and another
  // screen on it may have hidden it.
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

// Created on the first call, which viewDidLoad makes. The inset applies to both sides, so bounds
// 375 wide give a form 350 wide.
ui::TableView* ZQRegisterViewController::tableView() {
  if (m_tableView) return m_tableView;
  const QRectF bounds = view()->bounds();
  // The view runs under the translucent navigation bar: the form starts below it.
  const double top = kRegisterViewControllerFormTop + customBarHeight();
  m_tableView = fieldchain::makeFormTable(QRectF(kRegisterViewControllerFormInset, top,
                                                 bounds.width() - 2 * kRegisterViewControllerFormInset,
                                                 bounds.height() - kRegisterViewControllerFormHeightLess),
                                          true);
  fieldchain::setUpForm(m_tableView, kRegisterViewControllerCellId, this, kRegisterViewControllerFooterHeight,
                        QStringLiteral("完成注册"), 22, view()->backgroundColor());
  return m_tableView;
}

ui::TableViewCell* ZQRegisterViewController::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQTextFieldCell>(kRegisterViewControllerCellId, path);
  cell->setHasRadiusCorner(true);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->setDelegate(this, this);
  ui::TextField* field = cell->cellTextField();
  field->setPlaceholder(m_dataArray.value(path.row));
  // Rows 0 to 2 lead on to another field; the last row keeps its default return key.
  if (path.row < 3) field->setReturnKeyType(ui::TextField::ReturnKey::Next);
  // Rows 2 and 3 are the password and its confirmation.
  if (path.row >= 2) field->setSecureTextEntry(true);
  // The list needs the e-mail field itself, which exists only once row 0 has its cell. The member
  // check keeps a later request for row 0 from adding a second list.
  if (path.row == 0 && !m_emailListView) {
    m_emailListView = new ZQEmailListView(QRectF(0, path.row * kRegisterViewControllerRowHeight, table->frame().width(), kRegisterViewControllerRowHeight), field);
    m_emailListView->setDelegate(this, this);
    table->addSubview(m_emailListView);
  }
  return cell;
}

ui::TextField* ZQRegisterViewController::fieldAtRow(int row) const { return fieldchain::fieldAtRow(m_tableView, row); }

bool ZQRegisterViewController::isValidEmailAddress(const QString& text) { return ZQCheckDataTool::checkForEmail(text); }

// The order of the checks decides which message the user sees, as the first failure returns. The
// function uses only its arguments, so it can be called without a screen.
std::optional<QString> ZQRegisterViewController::checkInputs(const QString& email, const QString& nickname,
                                                             const QString& password, const QString& confirmation) {
  if (email.isEmpty()) return QStringLiteral("登录邮箱不能为空！");
  if (!isValidEmailAddress(email)) return QStringLiteral("邮箱格式不正确!");
  if (email.size() > 32) return QStringLiteral("邮箱地址长度不能大于32，请重新输入!");
  if (nickname.isEmpty()) return QStringLiteral("昵称不能为空！");
  if (!isValidNickName(nickname)) return QStringLiteral("昵称为 4~20 个字符,支持中英文、数字、下划线或减号！");
  // The limits 4 and 20 are both allowed and apply to unicodeLength, not to QString::size().
  const qsizetype weight = unicodeLength(nickname);
  if (weight < 4 || weight > 20) return QStringLiteral("昵称字符长度必须介于4到20个之间");
  if (password.isEmpty()) return QStringLiteral("密码不能为空！");
  if (confirmation.isEmpty()) return QStringLiteral("确认密码不能为空！");
  // Compared before the length is checked: "abc" with "abd" reports the mismatch, "abc" twice
  // reports the length.
  if (password != confirmation) return QStringLiteral("两次密码输入不一致！");
  // Together with the next check this admits 6 to 20 characters.
  if (!isValidPassword(password)) return QStringLiteral("密码输入有误，密码需有6位字母或数字组成！");
  if (password.size() > 20) return QStringLiteral("密码长度不能超过20！");
  return std::nullopt;
}

// The index is ignored because the form has a single button.
void ZQRegisterViewController::loginViewbuttonDidPressedAtIndex(qint64) {
  const QStringList texts = fieldchain::takeTexts(m_tableView, 4);
  if (m_emailListView && !m_emailListView->isHidden()) m_emailListView->setHidden(true);
  // QStringList::at needs an existing index, so takeTexts has to deliver all four entries, even
  // for empty fields.
  const QString email = texts.at(0), nickname = texts.at(1), password = texts.at(2), confirmation = texts.at(3);
  if (const auto message = checkInputs(email, nickname, password, confirmation)) {
    showAlertInfo(*message);
    return;
  }
  ui::ProgressHud::show(QStringLiteral("正在注册.."), ui::ProgressHud::MaskType::Clear);
  // Registration may finish after the screen has gone; the notices are still posted then, and only
  // the dismissal is skipped.
  QPointer<ZQRegisterViewController> self(this);
  ZQAccountOperations::shareDataManger().manualRegisterWithAccount(
      email, password, nickname,
      [self](const std::shared_ptr<ZQUser>&) {
        ui::ProgressHud::showSuccess(QStringLiteral("注册成功！"));
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQNotifyRegisterSuccess));
        // When this screen was pushed on the login screen's controller, the dismissal closes the
        // login screen along with it.
        if (self && self->navigationController() && self->navigationController()->presentingViewController())
          self->navigationController()->dismissViewController(true);
      },
      [](const ZQErrorPtr& error) {
        ui::ProgressHud::dismiss();
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString());
      });
}

void ZQRegisterViewController::showAlertInfo(const QString& text) { showAccountAlert(QString(), text); }

void ZQRegisterViewController::didBackBarButonItem() {
  ui::NavigationController* nav = navigationController();
  if (!nav) return;
  // Type 1 was pushed, so only this screen goes and the one below returns. Any other type closes
  // the whole controller, provided it was presented; otherwise nothing happens.
  if (m_showType == 1)
    nav->popViewController(true);
  else if (nav->presentingViewController())
    nav->dismissViewController(true);
}

void ZQRegisterViewController::cellTextFieldShoudReturn(ZQTextFieldCell* cell) {
  fieldchain::focusNext(m_tableView, cell);
}

void ZQRegisterViewController::ZQEmailListViewShouldReturn(ZQEmailListView*) {
  if (!m_tableView) return;
  // Return in the list acts like return in the e-mail row and moves the focus on. The cast yields
  // null when row 0 has no cell or one of another type, and the focus then stays.
  if (auto* cell = dynamic_cast<ZQTextFieldCell*>(m_tableView->cellForRowAtIndexPath(ui::IndexPath{0, 0})))
    cellTextFieldShoudReturn(cell);
}

// The list is passed along as well; it is null until row 0 has been built.
void ZQRegisterViewController::tapToHideKeyboard() { fieldchain::resignAll(m_tableView, m_emailListView); }

}  // namespace zq
