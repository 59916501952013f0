/*
 * Shows two question and answer pairs as four section headers in a table without rows, and lets
 * the user go on once the service accepts the answers. Loading stores the questions and reloads
 * the table, which builds fresh headers from them. The headers report the start and end of
 * editing; the end of editing copies an answer into its member, and the Next button reads those
 * members, not the fields. Section numbers tie it together: 0 and 2 are questions, 1 and 3 their
 * answers.
 */
#include "account/ui/security/ZQChangeQuestionsVC.h"

#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/SettingsTable.h"
#include "account/ui/security/ZQPasswordProtectVC.h"
#include "models/ZQUser.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QLoggingCategory>

namespace zq {

namespace {
Q_LOGGING_CATEGORY(lcSecurity, "zq.account.security")

QString accountOfActiveUser() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return user ? user->account : QString();
}

// A reply value as text; none when the key is missing or holds no text.
std::optional<QString> textOf(const QJsonObject& object, const char* key) {
  // A missing key yields an undefined value, which fails isString() just as null or a number does.
  // An empty JSON string passes, so the result then holds a value that is empty.
  const QJsonValue value = object.value(QLatin1String(key));
  if (!value.isString()) return std::nullopt;
  return value.toString();
}
}  // namespace

ZQChangeQuestionsVC::ZQChangeQuestionsVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("修改密保")); }

void ZQChangeQuestionsVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("修改密保"));
  setLeftBarItemWithBackgoundforTitle(this, QStringLiteral("取消"), this, [this] { doPopAction(this); });
  setRightBarItemWithBackgoundforTitle(this, QStringLiteral("下一步"), this, [this] { didClickRightButtnItem(); });
  m_sectionTitles = {QStringLiteral("密保问题"), QStringLiteral("答案"), QStringLiteral("密保问题"),
                     QStringLiteral("答案")};
  // The section titles must be set by now, since they give the table its section count. The
  // request may start before the table is added because the reply goes through tableView(), which
  // makes the table on first use.
  getPasswordProtectQuestion();
  view()->addSubview(tableView());
  bringNavigationBarToFront(this);
}

// The keyboard is asked for here and not in viewDidLoad because focusFirstAnswer() skips a header
// that is not yet in a window.
void ZQChangeQuestionsVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  focusFirstAnswer();
}

void ZQChangeQuestionsVC::focusFirstAnswer() {
  tableView()->layoutIfNeeded();  // the headers are made by the list's layout
  if (m_firstRespSectionView && m_firstRespSectionView->window())
    m_firstRespSectionView->textField()->becomeFirstResponder();
}

ui::TableView* ZQChangeQuestionsVC::tableView() {
  if (m_tableView) return m_tableView;
  m_tableView = settingstable::makeTable(view(), style::kClear, false);
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  return m_tableView;
}

ZQPasswordProtectSectionView* ZQChangeQuestionsVC::headerForSection(int section) const {
  // The range test protects the four-element array. The entries are QPointers, so a header that
  // has since been destroyed also comes back as null.
  return section >= 0 && section < 4 ? m_headers[section].data() : nullptr;
}

void ZQChangeQuestionsVC::getPasswordProtectQuestion() {
  ui::ProgressHud::show(QStringLiteral("正在加载..."));
  QPointer<ZQChangeQuestionsVC> self(this);
  ZQAccountOperations::shareDataManger().getPwdSecurityQWithAccount(
      accountOfActiveUser(),
      [self](const QJsonObject& reply) {
        // Everything that touches the screen sits inside this test, while the progress display is
        // dismissed below it even when the screen has gone.
        if (self) {
          self->m_questionOne = textOf(reply, "question_A");
          self->m_questionTwo = textOf(reply, "question_B");
          // The reload makes new headers: the answer that had the keyboard is gone, so the
          // new first answer takes it while the screen is shown.
          const bool hadKeyboard = self->m_firstRespSectionView && self->m_firstRespSectionView->textField()->isFirstResponder();
          self->tableView()->reloadData();
          if (hadKeyboard) self->focusFirstAnswer();
        }
        ui::ProgressHud::dismiss();
      },
      [](const ZQErrorPtr& error) {
        qCDebug(lcSecurity) << "security questions not loaded:" << (error ? error->errorMessage() : QString());
        ui::ProgressHud::showError(QStringLiteral("加载失败"));
      });
}

ui::TableViewCell* ZQChangeQuestionsVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // No section has rows.
  return table->dequeueReusableCell(QStringLiteral("none"), path);
}

// Each call makes a new header, so what it shows must come from the members: the questions are
// refilled from them, and the answer fields start empty. A question that has not loaded shows as
// empty text.
ui::View* ZQChangeQuestionsVC::viewForHeaderInSection(ui::TableView* table, int section) {
  auto* header = new ZQPasswordProtectSectionView(QRectF(0, 0, table->frame().width(), 55));
  header->setBackgroundColor(style::kWhite);
  header->setDelegate(this, this);
  header->roundButton()->setHidden(true);
  // The editing callbacks get only the header, and this index is how they tell the first answer
  // (1) from the second (3).
  header->setIndex(section);
  header->titleLabel()->setText(m_sectionTitles.value(section));
  if (section == 0 || section == 2) {
    header->textField()->setText((section == 0 ? m_questionOne : m_questionTwo).value_or(QString()));
    header->textField()->setUserInteractionEnabled(false);
    header->setUserInteractionEnabled(false);
    header->adjustBottomLine();
  } else {
    header->textField()->setText(QString());
  }
  if (section == 1) m_firstRespSectionView = header;
  // The array and m_firstRespSectionView follow the newest header and do not keep it alive. A
  // rebuild replaces the entry for its section.
  if (section >= 0 && section < 4) m_headers[section] = header;
  return header;
}

ui::View* ZQChangeQuestionsVC::viewForFooterInSection(ui::TableView* table, int section) {
  // Only the first answer has a footer, a 10-point gap between the two pairs. The height comes
  // from heightForFooterInSection, which tests for the same section, so the two must change
  // together.
  if (section != 1) return nullptr;
  auto* footer = new ui::View(QRectF(0, 0, table->frame().width(), 10));
  footer->setBackgroundColor(view()->backgroundColor());
  return footer;
}

// The shift is relative to the current frame, so each lift needs one matching return. A table with
// its top at 64 goes to 20 when the second answer begins editing and back to 64 when it ends; an
// unpaired call would leave it displaced by 44.
void ZQChangeQuestionsVC::moveTable(double dy) {
  ui::TableView* table = tableView();
  const QRectF to = table->frame().translated(0, dy);
  ui::Animator::animate(kMoveDuration, [table, to] { table->setFrame(to); });
}

void ZQChangeQuestionsVC::didBeginEditTextFieldinSection(ZQPasswordProtectSectionView* header) {
  if (header->index() == 3) moveTable(-kLift);
  // Kept so that the Next button can end editing in whichever field was used last.
  m_lastSectionView = header;
}

void ZQChangeQuestionsVC::didEndEditTextFieldinSection(ZQPasswordProtectSectionView* header) {
  if (header->index() == 1) {
    m_lastAnswerOne = header->textField()->text();
  } else if (header->index() == 3) {
    m_lastAnswerTwo = header->textField()->text();
    moveTable(kLift);
  }
}

void ZQChangeQuestionsVC::didClickRightButtnItem() {
  // The answer being typed is committed by its end of editing before anything is checked.
  if (m_lastSectionView) m_lastSectionView->textField()->resignFirstResponder();
  // An answer never edited has no value and one edited to nothing holds an empty string;
  // value_or() makes both fail here.
  if (m_lastAnswerOne.value_or(QString()).isEmpty() || m_lastAnswerTwo.value_or(QString()).isEmpty()) {
    ui::ProgressHud::showError(QStringLiteral("密保答案不能为空！"));
    return;
  }
  // The questions have no value until a reply supplies both texts, for instance after a failed
  // load. The call below dereferences all four optionals and relies on this test and the one
  // above.
  if (!m_questionOne || !m_questionTwo) {
    ui::ProgressHud::showError(QStringLiteral("密保问题加载失败！"));
    return;
  }
  ui::ProgressHud::show(QString());
  QPointer<ZQChangeQuestionsVC> self(this);
  ZQAccountOperations::shareDataManger().checkPwdSecurityQValidWithAccount(
      accountOfActiveUser(), QStringLiteral("AB"), *m_questionOne, *m_lastAnswerOne, *m_questionTwo, *m_lastAnswerTwo,
      [self](bool) {
        ui::ProgressHud::dismiss();
        if (self && self->navigationController())
          self->navigationController()->pushViewController(new ZQPasswordProtectVC, true);
      },
      [](const ZQErrorPtr& error) {
        ui::ProgressHud::dismiss();
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString());
      });
}

}  // namespace zq
