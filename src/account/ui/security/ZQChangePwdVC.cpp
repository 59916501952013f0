/*
 * Builds a three-field form and sends its contents as one password change request. The form is
 * laid out and given its submit footer by the fieldchain helpers. A tap on submit arrives through
 * the button delegate method, which collects the field texts, runs the static checks and calls the
 * account service only when they all pass. The service answers through callbacks that may run
 * after the screen has gone.
 */
#include "account/ui/security/ZQChangePwdVC.h"

#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/FieldChain.h"
#include "account/ui/login/ZQAccountAlert.h"
#include "models/ZQUser.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kFormInset = 12.5;
constexpr double kFormTop = 15;
constexpr double kFooterHeight = 80;
const QString kCellId = QStringLiteral("changePwdCell");
}  // namespace

ZQChangePwdVC::ZQChangePwdVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("修改密码")); }

void ZQChangePwdVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // numberOfRowsInSection counts these titles, so they are filled before the table is first made.
  // Their order is also the order in which the submit handler reads the texts: old, new,
  // confirmation.
  m_itemTitles = {QStringLiteral("旧密码"), QStringLiteral("新密码"), QStringLiteral("确认密码")};
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("修改密码"));
  addLeftBackBarItem(this);
  view()->addSubview(tableView());
  bringNavigationBarToFront(this);
}

ui::TableView* ZQChangePwdVC::tableView() {
  if (m_tableView) return m_tableView;
  const QRectF bounds = view()->bounds();
  const double top = customBarHeight() + kFormTop;
  m_tableView = new ui::TableView(ui::TableView::Style::Plain);
  // The inset applies to both sides, so a view 320 wide gives a table 295 wide. The height takes
  // off only the top offset, which puts the table's lower edge on the view's.
  m_tableView->setFrame(QRectF(kFormInset, top, bounds.width() - 2 * kFormInset, bounds.height() - top));
  m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_tableView->setShowsVerticalScrollIndicator(false);
  m_tableView->setBackgroundColor(view()->backgroundColor());
  fieldchain::setUpForm(m_tableView, kCellId, this, kFooterHeight, QStringLiteral("提交"), 22,
                        view()->backgroundColor());
  return m_tableView;
}

ui::TableViewCell* ZQChangePwdVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQTextFieldCell>(kCellId, path);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->setHasRadiusCorner(true);
  cell->cellTextField()->setPlaceholder(m_itemTitles.value(path.row));
  cell->cellTextField()->setSecureTextEntry(true);
  return cell;
}

bool ZQChangePwdVC::isValidPassword(const QString& text) { return text.size() > 5; }

// The order decides which message appears. A new password "abcde" confirmed as "abcdef" gets the
// six-character message rather than the mismatch one, because the minimum length is tested before
// the comparison. With equal entries 20 UTF-16 units pass and 21 fail. The old password is tested
// only for being empty.
std::optional<QString> ZQChangePwdVC::checkInputs(const QString& oldPwd, const QString& newPwd,
                                                  const QString& confirm) {
  if (oldPwd.isEmpty() || newPwd.isEmpty()) return QStringLiteral("密码不能为空!");
  if (confirm.isEmpty()) return QStringLiteral("请再次输入密码！");
  if (!isValidPassword(newPwd)) return QStringLiteral("密码输入有误，密码需有6位字母或数字组成！");
  if (newPwd != confirm) return QStringLiteral("两次密码输入不一致！");
  if (newPwd.size() >= 21) return QStringLiteral("密码长度不能超过20！");
  return std::nullopt;
}

void ZQChangePwdVC::showAlertInfo(const QString& text) { showAccountAlert(QString(), text); }

void ZQChangePwdVC::loginViewbuttonDidPressedAtIndex(qint64) {
  const QStringList texts = fieldchain::takeTexts(tableView(), 3);
  // value() gives an empty string for an index the list lacks, so a missing text ends in the
  // empty-field messages instead of an out-of-range access.
  const QString oldPwd = texts.value(0), newPwd = texts.value(1), confirm = texts.value(2);
  if (const auto message = checkInputs(oldPwd, newPwd, confirm)) {
    showAlertInfo(*message);
    return;
  }
  ui::ProgressHud::show(QStringLiteral("正在修改.."));
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // The reply can outlive this screen. The progress display is dismissed and the tip shown either
  // way; only the navigation step needs the screen, so only it is guarded.
  QPointer<ZQChangePwdVC> self(this);
  ZQAccountOperations::shareDataManger().editUserPwdWithAccount(
      user ? user->account : QString(), user ? user->nickname : QString(), oldPwd, newPwd,
      [self](bool) {
        ui::ProgressHud::dismiss();
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("修改成功"));
        if (self && self->navigationController()) self->navigationController()->popToRootViewController(true);
      },
      [](const ZQErrorPtr& error) {
        ui::ProgressHud::dismiss();
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString());
      });
}

}  // namespace zq
