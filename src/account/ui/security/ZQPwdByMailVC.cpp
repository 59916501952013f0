/*
 * Shows a one-row form for an e-mail address, checks the address, and asks the account service to
 * send the reset mail. The submit button stores the address in m_curAccount, and both the first
 * send and a resend read it from there. A successful reply replaces the table's footer with a
 * notice and a resend button, whose press goes through the same sending step again.
 */
#include "account/ui/security/ZQPwdByMailVC.h"

#include "account/requests/ZQAccountOperations.h"
#include "account/ui/FieldChain.h"
#include "account/ui/ZQAccountStyle.h"
#include "account/ui/security/ZQSecurityArt.h"
#include "base/ZQCheckDataTool.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kPwdByMailVCFormInset = 12;
constexpr double kRowHeight = 44;
const QString kPwdByMailVCCellId = QStringLiteral("textFieldCell");
}  // namespace

ZQPwdByMailVC::ZQPwdByMailVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("找回密码")); }

void ZQPwdByMailVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerSecurityArt();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("找回密码"));
  addLeftBackBarItem(this);
  view()->addSubview(tableView());
  bringNavigationBarToFront(this);
  auto* tap = new ui::TapGestureRecognizer;
  // Touches still reach the controls inside the table, so a tap that hides the keyboard does not
  // swallow a button press.
  tap->setCancelsTouchesInView(false);
  tap->addTarget([this](ui::GestureRecognizer*) { tapToHideKeyboard(); });
  tableView()->addGestureRecognizer(tap);
}

// Creates the form once and returns it from then on. It lies below the navigation bar with 12
// points free on each side, so a view 320 wide gives a table 296 wide.
ui::TableView* ZQPwdByMailVC::tableView() {
  if (m_tableView) return m_tableView;
  const QRectF bounds = view()->bounds();
  const double bar = customBarHeight();
  m_tableView = fieldchain::makeFormTable(
      QRectF(kPwdByMailVCFormInset, bar, bounds.width() - 2 * kPwdByMailVCFormInset, bounds.height() - bar), true);
  fieldchain::setUpForm(m_tableView, kPwdByMailVCCellId, this, 70, QStringLiteral("提交"), 24,
                        view()->backgroundColor());
  return m_tableView;
}

ui::TableViewCell* ZQPwdByMailVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQTextFieldCell>(kPwdByMailVCCellId, path);
  cell->setHasRadiusCorner(true);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->setDelegate(this, this);
  ui::TextField* field = cell->cellTextField();
  field->setPlaceholder(QStringLiteral("请输入邮箱"));
  // The row can be asked for again when the table reloads. The check keeps a single suggestion
  // list, placed from the row's position and tied to the field of the first cell built.
  if (!m_emailListView) {
    // The list takes over the field's editing messages from here on.
    const QRectF row(0, table->rectForRowAtIndexPath(path).top(), table->frame().width(), kRowHeight);
    m_emailListView = new ZQEmailListView(row, field);
    m_emailListView->setDelegate(this, this);
    table->addSubview(m_emailListView);
  }
  return cell;
}

ui::View* ZQPwdByMailVC::viewForHeaderInSection(ui::TableView* table, int) {
  auto* header = new ui::View(QRectF(0, 0, table->frame().width(), 44));
  header->setBackgroundColor(view()->backgroundColor());
  auto* label = new ui::Label(QStringLiteral("请输入您的登录邮箱"));
  label->setFrame(QRectF(0, 22, 260, 15));
  label->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  label->setTextColor(style::kTextGrey);
  label->setBackgroundColor(style::kClear);
  header->addSubview(label);
  return header;
}

bool ZQPwdByMailVC::isValidEmailAddress(const QString& text) { return ZQCheckDataTool::checkForEmail(text); }

// Ends editing across the whole window, whichever field has the focus, and then hides the
// suggestions. The window is null while the view is not on screen.
void ZQPwdByMailVC::tapToHideKeyboard() {
  if (ui::Window* window = view()->window()) window->endEditing(true);
  if (m_emailListView) m_emailListView->setHidden(true);
}

void ZQPwdByMailVC::loginViewbuttonDidPressedAtIndex(qint64 index) {
  if (index != 0) return;
  // value(0) turns a missing text into an empty one, which the next check reports. The address is
  // stored before it is checked, since sendMail takes it from this member and not from the field.
  m_curAccount = fieldchain::takeTexts(tableView(), 1).value(0);
  if (m_curAccount.isEmpty()) {
    ui::ProgressHud::showError(QStringLiteral("请填写邮箱！"));
    return;
  }
  // Comes after the empty check, so a blank field gets its own message rather than the one about
  // the format.
  if (!isValidEmailAddress(m_curAccount)) {
    ui::ProgressHud::showError(QStringLiteral("邮箱格式不正确！"));
    return;
  }
  sendMail();
}

// Uses the stored address, so changing the text in the field after the first mail does not
// redirect the second.
void ZQPwdByMailVC::didClickResetButton() { sendMail(); }

void ZQPwdByMailVC::sendMail() {
  ui::ProgressHud::show(QStringLiteral("正在发送邮件，请稍后"));
  // The user may leave while the request runs. The success reply touches the screen only through
  // this pointer; the failure reply uses none of its members.
  QPointer<ZQPwdByMailVC> self(this);
  ZQAccountOperations::shareDataManger().sendemailToResetPwdWithAccount(
      QString(), m_curAccount,
      [self](bool) {
        // The progress display does not belong to this screen, so it is closed even when the
        // screen is gone.
        ui::ProgressHud::dismiss();
        if (self) self->changeViewToResetSuccess();
      },
      [](const ZQErrorPtr& error) {
        ui::ProgressHud::dismiss();
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString());
      });
}

// Runs after each successful send, resends included. It builds a new notice each time and makes it
// the table's footer, so m_noticeLabel and m_resendButton point to the latest pair.
void ZQPwdByMailVC::changeViewToResetSuccess() {
  const double width = tableView()->frame().width();
  auto* notice = new ui::View(QRectF(0, 0, width, 130));
  notice->setBackgroundColor(view()->backgroundColor());
  m_noticeLabel = new ui::Label(QStringLiteral("我们已将重设密码的链接发送到你的邮箱：\n%1\n请登录邮箱并重设密码").arg(m_curAccount));
  // Three lines of 12-pt text: the address and the instruction each keep a line of their own.
  m_noticeLabel->setFrame(QRectF(0, 10, width, 60));
  m_noticeLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_noticeLabel->setTextColor(style::account::kNotice);
  // Zero lifts the limit on the number of lines; the two line breaks in the text need at least
  // three.
  m_noticeLabel->setNumberOfLines(0);
  m_noticeLabel->setBackgroundColor(style::kClear);
  notice->addSubview(m_noticeLabel);
  m_resendButton = new ui::Button(ui::Button::Type::Custom);
  // The label ends at 70 (10 + 60), so the button starts 4 points below it and ends at 118 inside
  // the 130-point notice.
  m_resendButton->setFrame(QRectF(0, 74, width, 44));
  m_resendButton->setTitle(QStringLiteral("重新发送"));
  m_resendButton->setTitleColor(style::kWhite);
  m_resendButton->setBackgroundImage(ui::ImageStore::named(QStringLiteral("resend_button")));
  m_resendButton->setBackgroundImage(ui::ImageStore::named(QStringLiteral("resend_click_button")), ui::StateHighlighted);
  QPointer<ZQPwdByMailVC> self(this);
  m_resendButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->didClickResetButton();
  });
  notice->addSubview(m_resendButton);
  tableView()->setTableFooterView(notice);
}

}  // namespace zq
