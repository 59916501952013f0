/*
 * Runs a four-section table in which the section headers hold the editable fields and the rows
 * hold the ready-made questions. Sections 0 and 2 are questions and unfold into rows according to
 * their open flags, while sections 1 and 3 are answers and have no rows. Ending an edit copies the
 * field's text into the stored strings and reloads the table, which builds new headers from those
 * strings. Header pointers therefore go stale after a commit and have to be looked up again.
 * Saving reads the stored strings, not the fields, so a running edit is ended first.
 */
#include "account/ui/security/ZQPasswordProtectVC.h"

#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/SettingsTable.h"
#include "account/ui/ZQAccountStyle.h"
#include "account/ui/security/ZQAccountSecurityVC.h"
#include "data/ZQDBManager.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QtMath>

namespace zq {

namespace {
const QString kPasswordProtectVCCellId = QStringLiteral("passwordProtectCell");
// Times the inset reset when an edit ends; keyboard moves take their duration from the
// notification instead.
constexpr double kMoveDuration = 0.4;

void tip(const QString& text) { ZQTranslucenceView::showTipsWithTitle(text); }
}  // namespace

// The position in this list is the row number. Row 0 is the entry for typing a question of one's
// own and is handled apart in didSelectRowAtIndexPath, and viewDidLoad takes entries 1 and 2 as
// defaults, so a reordering has to keep both in step.
const QStringList& ZQPasswordProtectVC::defaultCellQuestions() {
  static const QStringList list = {
      QStringLiteral("自定义"),           QStringLiteral("我就读的第一所学校的名称"),
      QStringLiteral("我最喜欢的休闲运动是什么"), QStringLiteral("我最喜欢的运动员是谁"),
      QStringLiteral("我的宠物的名字"),       QStringLiteral("我母亲的生日"),
      QStringLiteral("我父亲的生日"),         QStringLiteral("我母亲的名字"),
      QStringLiteral("我父亲的名字"),         QStringLiteral("我最爱的人的名字"),
      QStringLiteral("我最好的朋友的生日"),     QStringLiteral("我最喜爱的电影"),
      QStringLiteral("我最喜爱的歌曲"),       QStringLiteral("我最喜爱的食物"),
      QStringLiteral("我最喜爱的小说"),       QStringLiteral("我最喜欢的动物"),
  };
  return list;
}

ZQPasswordProtectVC::ZQPasswordProtectVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("设置密保")); }

void ZQPasswordProtectVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // The flags decide the row counts, so they are set before the table is created: section 0 starts
  // with all 16 entries showing and section 2 with none.
  m_questionOneOpen = true;
  m_questionTwoOpen = false;
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("设置密保"));
  setLeftBarItemWithBackgoundforTitle(this, QStringLiteral("取消"), this, [this] { doPopAction(this); });
  setRightBarItemWithBackgoundforTitle(this, QStringLiteral("确定"), this, [this] { didClickRightBarButtonItem(); });

  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QLatin1String(ui::kKeyboardWillShowNotification), nullptr,
                     [this](const Notification& n) { handleKeyboardWillShow(n); });
  center.addObserver(this, QLatin1String(ui::kKeyboardWillHideNotification), nullptr,
                     [this](const Notification& n) { handleKeyboardWillHide(n); });
  // The handler for this notification has an empty body; the list is moved by the show and hide
  // handlers.
  center.addObserver(this, QLatin1String(ui::kKeyboardDidChangeFrameNotification), nullptr,
                     [this](const Notification& n) { handleKeyboardFrameChange(n); });

  // Indexed by section number, so the order must match the cases in viewForHeaderInSection, and
  // the list has to be filled before the table asks for headers.
  m_sectionTitles = {QStringLiteral("密保问题1"), QStringLiteral("答案"), QStringLiteral("密保问题2"),
                     QStringLiteral("答案")};
  // Two different entries, so a user who touches neither question still passes the check that they
  // are not equal.
  m_lastQuestionOne = defaultCellQuestions().at(1);
  m_lastQuestionTwo = defaultCellQuestions().at(2);
  view()->addSubview(tableView());
  // Taken once, before any keyboard move. Both keyboard handlers work from this frame rather than
  // the current one.
  m_originalFrame = tableView()->frame();
  // The table was added after the bar, so the bar has to be raised above it again.
  bringNavigationBarToFront(this);
}

// Builds the table on the first call and returns the same one afterwards. The cell class is
// registered before the data source is set, so that cellForRowAtIndexPath finds it when it
// dequeues.
ui::TableView* ZQPasswordProtectVC::tableView() {
  if (m_tableView) return m_tableView;
  m_tableView = settingstable::makeTable(view(), style::kClear, false);
  m_tableView->registerCellClass(kPasswordProtectVCCellId, [](const QString& id) {
    auto* cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    return cell;
  });
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  return m_tableView;
}

// The members are QPointers, so a header that has been destroyed reads as null and callers have to
// check. After a reload the result is the newest header, not the one a caller may still hold.
ZQPasswordProtectSectionView* ZQPasswordProtectVC::headerForSection(int section) const {
  switch (section) {
    case 0: return m_sectionViewOne;
    case 1: return m_answerOneView;
    case 2: return m_sectonViewTwo;
    case 3: return m_answerTwoView;
    default: return nullptr;
  }
}

int ZQPasswordProtectVC::numberOfRowsInSection(ui::TableView*, int section) {
  const int entries = int(defaultCellQuestions().size());
  if (section == 0) return m_questionOneOpen ? entries : 0;
  if (section == 2) return m_questionTwoOpen ? entries : 0;
  return 0;
}

// Makes a new header on each call and records it as the current one for its section. The text
// comes from the stored strings, so anything typed but not yet committed is not carried over to
// the new header.
ui::View* ZQPasswordProtectVC::viewForHeaderInSection(ui::TableView* table, int section) {
  auto* header = new ZQPasswordProtectSectionView(QRectF(0, 0, table->frame().width(), kHeaderHeight));
  header->setBackgroundColor(style::kWhite);
  header->setDelegate(this, this);
  // The delegate callbacks tell sections apart by this index, both when storing text and when
  // toggling.
  header->setIndex(section);
  header->titleLabel()->setText(m_sectionTitles.value(section));
  const bool question = section == 0 || section == 2;
  header->roundButton()->setHidden(!question);
  if (question) {
    header->adjustBottomLine();
    const bool open = section == 0 ? m_questionOneOpen : m_questionTwoOpen;
    // A new header starts without any turn, so the state is applied at once here: half a turn (pi
    // radians) when open, none when closed.
    header->roundButton()->setTransform(open ? QTransform().rotateRadians(M_PI) : QTransform());
  }
  switch (section) {
    case 0:
      header->textField()->setText(m_lastQuestionOne);
      m_sectionViewOne = header;
      break;
    case 1:
      header->textField()->setText(m_lastAnswerOne);
      m_answerOneView = header;
      break;
    case 2:
      header->textField()->setText(m_lastQuestionTwo);
      m_sectonViewTwo = header;
      break;
    // With four sections this case is section 3, the second answer.
    default:
      header->textField()->setText(m_lastAnswerTwo);
      m_answerTwoView = header;
      break;
  }
  return header;
}

// The 10-point strip sets the first question and answer apart from the second pair. Its height
// agrees with heightForFooterInSection, which gives 0 for the other sections.
ui::View* ZQPasswordProtectVC::viewForFooterInSection(ui::TableView* table, int section) {
  if (section != 1) return nullptr;
  auto* footer = new ui::View(QRectF(0, 0, table->frame().width(), 10));
  footer->setBackgroundColor(view()->backgroundColor());
  return footer;
}

ui::TableViewCell* ZQPasswordProtectVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  ui::TableViewCell* cell = table->dequeueReusableCell(kPasswordProtectVCCellId, path);
  configureCell(cell, path);
  return cell;
}

void ZQPasswordProtectVC::configureCell(ui::TableViewCell* cell, const ui::IndexPath& path) {
  ui::View* content = cell->contentView();
  // A reused cell still carries the label and line of its earlier row. Without this step they
  // would pile up under the new ones. Deletion is deferred to the event loop.
  for (ui::View* old : content->subviews()) {
    old->removeFromSuperview();
    old->deleteLater();
  }
  auto* label = new ui::Label(defaultCellQuestions().value(path.row));
  label->setFrame(QRectF(100, 0, 200, kRowHeight));
  label->setBackgroundColor(style::kClear);
  label->setTextColor(style::account::kQuestionText);
  label->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  content->addSubview(label);
  const double width = tableView()->frame().width();
  // A hairline along the bottom edge, from 15 points in to the right edge: with a row height of 44
  // it starts at 43.5.
  auto* line = new ui::View(QRectF(15, kRowHeight - 0.5, width - 15, 0.5));
  line->setBackgroundColor(style::kLine);
  content->addSubview(line);
}

void ZQPasswordProtectVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath&) {
  cell->setBackgroundColor(view()->backgroundColor());
}

// Row 0 empties the question field and starts typing; another row puts its entry in the field,
// stores it and folds the section. If the user picks row 0 and types nothing,
// didEndEditTextFieldinSection ignores the empty text, so the earlier question stays stored and
// returns with the reload.
void ZQPasswordProtectVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.section != 0 && path.section != 2) return;
  QPointer<ZQPasswordProtectSectionView> header = headerForSection(path.section);
  if (path.row == 0) {
    if (header) {
      header->textField()->setText(QString());
      header->textField()->becomeFirstResponder();
    }
  } else {
    const QString entry = defaultCellQuestions().value(path.row);
    // Ending the edit commits what was typed and rebuilds the headers.
    if (header) header->textField()->resignFirstResponder();
    // Ending the edit reloads the table, so the header found above may have been replaced. Layout
    // is forced first so that the second lookup gives the header now in use.
    tableView()->layoutIfNeeded();  // the reload's headers
    header = headerForSection(path.section);
    // The field and the stored string both get the entry, so a later commit of this field writes
    // the same value back.
    if (header) header->textField()->setText(entry);
    (path.section == 0 ? m_lastQuestionOne : m_lastQuestionTwo) = entry;
    // Rows exist only while their section is open, so the toggle closes it here.
    openAndCloseSection(header);
  }
  if (m_tableView) m_tableView->deselectRowAtIndexPath(path, true);
  Q_UNUSED(table);
}

void ZQPasswordProtectVC::openAndCloseSection(ZQPasswordProtectSectionView* view) {
  if (!view) return;
  // Read before the edits are ended, because that can rebuild the headers and leave the passed
  // view out of use.
  const qint64 index = view->index();
  // Ends every edit in the list, which commits the field being edited.
  for (int section = 0; section < 4; ++section)
    if (ZQPasswordProtectSectionView* h = headerForSection(section)) h->textField()->resignFirstResponder();
  // The two question flags toggle independently, so both lists can be open together. An answer
  // index changes neither flag.
  bool open = false;
  if (index == 0) open = m_questionOneOpen = !m_questionOneOpen;
  else if (index == 2) open = m_questionTwoOpen = !m_questionTwoOpen;
  tableView()->layoutIfNeeded();
  if (ZQPasswordProtectSectionView* current = headerForSection(int(index))) {
    ui::View* button = current->roundButton();
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::Linear;
    ui::Animator::animate(ZQPasswordProtectSectionView::kTurnDuration, 0, options, [button, open] {
      button->setTransform(open ? QTransform().rotateRadians(M_PI) : QTransform());
    });
  }
  // Makes the table ask for its row counts again, so the toggled section gains or loses its 16
  // rows.
  tableView()->reloadData();
}

// Remembers which header is being edited, so that saving can end the edit, and how far down the
// screen it reaches, for handleKeyboardWillShow. The header's place depends on how many rows are
// unfolded above it, so it is asked from the table on each edit.
void ZQPasswordProtectVC::didBeginEditTextFieldinSection(ZQPasswordProtectSectionView* header) {
  m_lastSectionView = header;
  const QRectF inTable = tableView()->rectForHeaderInSection(int(header->index()));
  m_touchHeight = tableView()->convertRectTo(inTable, view()).top() + 44;
}

// Commits the field to the string for its section. Empty text is treated differently by kind: an
// empty question is ignored and the last one kept, while an empty answer clears the stored one, so
// that saving reports it as missing. The text and index are read before the reload replaces the
// headers.
void ZQPasswordProtectVC::didEndEditTextFieldinSection(ZQPasswordProtectSectionView* header) {
  m_lastSectionView = nullptr;
  const QString text = header->textField()->text();
  const qint64 index = header->index();
  if (!text.isEmpty()) {
    switch (index) {
      case 0: m_lastQuestionOne = text; break;
      case 1: m_lastAnswerOne = text; break;
      case 2: m_lastQuestionTwo = text; break;
      case 3: m_lastAnswerTwo = text; break;
      default: break;
    }
  } else if (index == 1) {
    m_lastAnswerOne.clear();
  } else if (index == 3) {
    m_lastAnswerTwo.clear();
  }
  ui::TableView* table = tableView();
  ui::Animator::animate(kMoveDuration, [table] { table->setContentInset(ui::EdgeInsets()); });
  table->reloadData();
}

// Moves the table with the keyboard's own duration and curve, so both travel together. If the
// notification carries no user info, the duration and the curve number both come out as 0.
void ZQPasswordProtectVC::moveList(const QRectF& to, const Notification& notice) {
  const QVariantMap info = notice.userInfo.value_or(QVariantMap());
  const double duration = info.value(QLatin1String(ui::kKeyboardAnimationDurationUserInfoKey)).toDouble();
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve(info.value(QLatin1String(ui::kKeyboardAnimationCurveUserInfoKey)).toInt());
  options.beginFromCurrentState = true;
  ui::TableView* table = tableView();
  ui::Animator::animate(duration, 0, options, [table, to] { table->setFrame(to); });
}

void ZQPasswordProtectVC::handleKeyboardWillShow(const Notification& notice) {
  const QRectF end =
      notice.userInfo.value_or(QVariantMap()).value(QLatin1String(ui::kKeyboardFrameEndUserInfoKey)).toRectF();
  // The target is worked out from the original frame, so repeated show notifications do not add up
  // to more than one lift of 88. With m_touchHeight at 344 the limit is 354: a keyboard top at 350
  // lifts the list, one at 360 leaves it alone.
  if (end.top() < m_touchHeight + 10) moveList(m_originalFrame.translated(0, -kKeyboardLift), notice);
}

void ZQPasswordProtectVC::handleKeyboardWillHide(const Notification& notice) { moveList(m_originalFrame, notice); }

void ZQPasswordProtectVC::didClickRightBarButtonItem() {
  // Ending the edit runs didEndEditTextFieldinSection, which stores the typed text before the
  // checks below look at it.
  if (m_lastSectionView) m_lastSectionView->textField()->resignFirstResponder();
  const std::pair<const QString*, const char*> checks[] = {
      {&m_lastQuestionOne, "密保问题一不能为空，请重新输入！"},
      {&m_lastAnswerOne, "密保答案一不能为空，请重新输入！"},
      {&m_lastQuestionTwo, "密保问题二不能为空，请重新输入！"},
      {&m_lastAnswerTwo, "密保答案二不能为空，请重新输入！"},
  };
  // Checked from top to bottom of the screen, and the first empty value ends the save with its own
  // message.
  for (const auto& [value, message] : checks) {
    if (value->isEmpty()) {
      tip(QString::fromUtf8(message));
      return;
    }
  }
  // An exact comparison, so two questions that differ by a single space count as different.
  if (m_lastQuestionOne == m_lastQuestionTwo) {
    tip(QStringLiteral("两个问题不能一样！"));
    return;
  }
  const auto active = ZQUserManager::shareUserManager().activeUser();
  if (!active) return;
  // The request carries the new values; the active user takes them only once they are saved.
  ZQUser request = *active;
  request.questionA = m_lastQuestionOne;
  request.anwserA = m_lastAnswerOne;
  request.questionB = m_lastQuestionTwo;
  request.anwserB = m_lastAnswerTwo;
  ui::ProgressHud::show(QStringLiteral("正在设置密保.."));
  // The reply may arrive after the screen has gone. Updating the user and posting the notification
  // do not need the screen; returning to the security screen does, and is guarded by this pointer.
  QPointer<ZQPasswordProtectVC> self(this);
  // Copies for the reply, since the stored strings can be edited again while the request is
  // running.
  const QString qa = request.questionA, aa = request.anwserA, qb = request.questionB, ab = request.anwserB;
  ZQAccountOperations::shareDataManger().editUserPwdQuestionWithUser(
      request,
      [self, qa, aa, qb, ab](bool) {
        if (const auto user = ZQUserManager::shareUserManager().activeUser()) {
          user->questionA = qa;
          user->anwserA = aa;
          user->questionB = qb;
          user->anwserB = ab;
          // Sets the lowest bit and keeps the others: 4 becomes 5, and 5 stays 5.
          user->userState |= 1;
          tip(QStringLiteral("设置成功"));
          // Comes after the fields and the state bit are set, so the database is handed the
          // finished user.
          ZQDBManager::shareDBManager().modifyUser(*user, 0);
        }
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMyAccoutInfoChangedNotification));
        if (self && self->navigationController()) {
          ui::NavigationController* nav = self->navigationController();
          for (ui::ViewController* vc : nav->viewControllers()) {
            // Returns to the first security screen in the stack. If there is none, this screen
            // stays where it is.
            if (qobject_cast<ZQAccountSecurityVC*>(vc)) {
              nav->popToViewController(vc, true);
              break;
            }
          }
        }
        ui::ProgressHud::dismiss();
      },
      [](const ZQErrorPtr& error) {
        // The active user has not been touched at this point, so the old questions remain and the
        // entered values stay on screen for another try.
        tip(QStringLiteral("设置失败"));
        ui::ProgressHud::showError(error ? error->errorMessage() : QString());
      });
}

}  // namespace zq
