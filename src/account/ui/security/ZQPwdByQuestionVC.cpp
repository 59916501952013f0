/*
 * Recovers a password by having the user answer two stored questions. The table has one section
 * per question, with the question in row 0 and its answer in row 1. Answers reach m_lastAnswerOne
 * and m_lastAnswerTwo when a field ends editing, and submitting ends a running edit before it
 * checks them. The service replies with a new password, which is shown in an alert whose button
 * leads back to the login screen.
 */
#include "account/ui/security/ZQPwdByQuestionVC.h"

#include "account/requests/ZQAccountOperations.h"
#include "account/ui/FieldChain.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kPwdByQuestionVCFormInset = 12;
constexpr double kPwdByQuestionVCFooterHeight = 70;
const QString kPwdByQuestionVCCellId = QStringLiteral("textFieldCell");

// A missing key or a value of another type gives an empty string: {"question_A": 5} yields "", not
// "5".
QString pwdByQuestionVCTextOf(const QJsonObject& object, const char* key) {
  const QJsonValue value = object.value(QLatin1String(key));
  return value.isString() ? value.toString() : QString();
}
}  // namespace

ZQPwdByQuestionVC::ZQPwdByQuestionVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("找回密码")); }

void ZQPwdByQuestionVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("找回密码"));
  addLeftBackBarItem(this);
  // Read once, before the table is created, because the cells take their question text from this
  // list. m_quesDict therefore has to be filled before the view loads.
  m_questions = {pwdByQuestionVCTextOf(m_quesDict, "question_A"), pwdByQuestionVCTextOf(m_quesDict, "question_B")};
  view()->addSubview(tableView());
  bringNavigationBarToFront(this);
}

// Builds the form on first use, below the navigation bar and 12 points in from either side, and
// hands back the same table later.
ui::TableView* ZQPwdByQuestionVC::tableView() {
  if (m_tableView) return m_tableView;
  const QRectF bounds = view()->bounds();
  const double bar = customBarHeight();
  m_tableView = fieldchain::makeFormTable(
      QRectF(kPwdByQuestionVCFormInset, bar, bounds.width() - 2 * kPwdByQuestionVCFormInset, bounds.height() - bar),
      false);
  fieldchain::setUpForm(m_tableView, kPwdByQuestionVCCellId, this, kPwdByQuestionVCFooterHeight, QStringLiteral("提交"), 24,
                        view()->backgroundColor());
  return m_tableView;
}

ui::TableViewCell* ZQPwdByQuestionVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQTextFieldCell>(kPwdByQuestionVCCellId, path);
  cell->setHasRadiusCorner(true);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->setDelegate(this, this);
  ui::TextField* field = cell->cellTextField();
  // Cells are reused between question and answer rows, so both branches set the text, placeholder
  // and enabled state. Leaving one out would let, say, a disabled field turn up in an answer row.
  if (path.row == 0) {
    field->setText(m_questions.value(path.section));
    field->setPlaceholder(QString());
    field->setEnabled(false);
    cell->setUserInteractionEnabled(false);
  } else {
    field->setText(QString());
    field->setPlaceholder(QStringLiteral("请输入答案"));
    field->setEnabled(true);
    field->setReturnKeyType(ui::TextField::ReturnKey::Done);
    cell->setUserInteractionEnabled(true);
  }
  return cell;
}

// The first section gets 44 points to hold the instruction; the other gets a bare 10-point gap.
ui::View* ZQPwdByQuestionVC::viewForHeaderInSection(ui::TableView* table, int section) {
  auto* header = new ui::View(QRectF(0, 0, table->frame().width(), section == 0 ? 44 : 10));
  header->setBackgroundColor(view()->backgroundColor());
  if (section == 0) {
    auto* label = new ui::Label(QStringLiteral("请填写您在密码保护时填写的问题答案"));
    label->setFrame(QRectF(0, 22, 260, 15));
    label->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
    label->setTextColor(style::kTextGrey);
    label->setBackgroundColor(style::kClear);
    header->addSubview(label);
  }
  return header;
}

// Shifts the table relative to where it is now, not to a fixed place. A lift by -kLift has to be
// matched by one of kLift, or the table ends up displaced.
void ZQPwdByQuestionVC::moveTable(double dy) {
  ui::TableView* table = tableView();
  const QRectF to = table->frame().translated(0, dy);
  ui::Animator::animate(kMoveDuration, [table, to] { table->setFrame(to); });
}

void ZQPwdByQuestionVC::cellTextFieldDidBeginEditting(ZQTextFieldCell* cell) {
  const ui::IndexPath path = tableView()->indexPathForCell(cell);
  // Only the second answer, the lowest field in the form, raises the table; the first is edited in
  // place.
  if (path.section == 1 && path.row == 1) moveTable(-kLift);
}

void ZQPwdByQuestionVC::cellTextFieldDidFinishEditting(ZQTextFieldCell* cell) {
  const ui::IndexPath path = tableView()->indexPathForCell(cell);
  // Row 0 holds the fixed question text, which must not be stored as an answer.
  if (path.row != 1) return;
  const QString text = cell->cellTextField()->text();
  if (path.section == 0) {
    m_lastAnswerOne = text;
  } else if (path.section == 1) {
    m_lastAnswerTwo = text;
    // Undoes the lift made when this same field began editing.
    moveTable(kLift);
  }
}

void ZQPwdByQuestionVC::loginViewbuttonDidPressedAtIndex(qint64 index) {
  // An answer still being typed is committed by its end of editing first.
  fieldchain::resignAll(tableView());
  if (index != 0) return;
  // An answer that was never edited holds no value and one that was emptied holds "". Both count
  // as missing here, and passing the two checks ensures that the optionals have a value when they
  // are dereferenced for the request.
  if (m_lastAnswerOne.value_or(QString()).isEmpty()) {
    ui::ProgressHud::showError(QStringLiteral("请输入问题一答案"));
    return;
  }
  if (m_lastAnswerTwo.value_or(QString()).isEmpty()) {
    ui::ProgressHud::showError(QStringLiteral("请输入问题二答案"));
    return;
  }
  ui::ProgressHud::show(QString());
  QPointer<ZQPwdByQuestionVC> self(this);
  // Each question is sent with its own answer, and the question texts are the ones shown in the
  // rows.
  ZQAccountOperations::shareDataManger().backToPwdWithAccount(
      m_curAccount, QStringLiteral("AB"), m_questions.value(0), *m_lastAnswerOne, m_questions.value(1),
      *m_lastAnswerTwo,
      [self](const QString& password) {
        // Closed before the screen is checked, so the progress display does not stay up if the
        // user has already left.
        ui::ProgressHud::dismiss();
        if (self) self->showNewPassword(password);
      },
      [](const ZQErrorPtr& error) {
        ui::ProgressHud::dismiss();
        // Without an error object the tip gets an empty text. The form and the committed answers
        // are left as they were, so the user can submit again.
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString());
      });
}

// Puts the password in an alert with a single button. Navigation waits for that button, so the
// user can note the password before the screen changes.
void ZQPwdByQuestionVC::showNewPassword(const QString& password) {
  QPointer<ZQPwdByQuestionVC> self(this);
  auto* alert = new ZQAlertView(QStringLiteral("请记住您的新密码"), password, {QStringLiteral("知道了")},
                                [self](qint64) {
                                  // The alert can outlast this screen, or the screen may no longer
                                  // be in a navigation stack; in both cases there is nothing to
                                  // pop.
                                  if (!self || !self->navigationController()) return;
                                  ui::NavigationController* nav = self->navigationController();
                                  for (ui::ViewController* vc : nav->viewControllers()) {
                                    // Goes back to the first login screen in the stack, dropping
                                    // the screens above it. If the stack holds none, the user
                                    // stays here.
                                    if (qobject_cast<ZQLoginViewController*>(vc)) {
                                      nav->popToViewController(vc, true);
                                      return;
                                    }
                                  }
                                });
  // The overlay covers the full screen size and presents the alert.
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert);
}

}  // namespace zq
