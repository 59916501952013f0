/*
 * Runs the problem report form: a fixed table of eight rows for the question, the chapter and free
 * text, with a submit button as its footer. The question comes back from a pushed list through
 * setCurSelectQuestion, the chapter choice lives in the section cell, and the free text lives in a
 * text view the controller keeps. feedbackBtnClick gathers the three, checks them and sends them
 * with the item's id, and m_sendingFeedback blocks a second send until the first has answered. The
 * item's type is read while the table is built, so it must be set before the view loads.
 */
#include "mine/ui/ZQFeedbackVC.h"

#include <QPointer>

#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "mine/ZQDataManagerFeedback.h"
#include "mine/ZQQuestion.h"
#include "mine/ui/ZQFeedbackSectionCell.h"
#include "mine/ui/settings/ZQQuestionListVC.h"
#include "mine/ui/settings/ZQSettingsArt.h"
#include "models/ZQBook.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQPlaceholderTextView.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQBaseLineCell.h"

namespace zq {

namespace {
// The submit button is 44 high with 12 above and below it: 12 + 44 + 12 = 68.
constexpr double kFeedbackFooterHeight = 68;
// Heights, cell ids and the FeedbackRow enum are parallel: entry n of each describes row n. A row
// added or moved in one has to change in the others, and in the bound of 8 that the table
// callbacks test. The heights add up to 333, or 401 with the footer.
constexpr double kFeedbackRowHeights[] = {15, 35, 47, 10, 35, 47, 44, 100};
const char* const kFeedbackCellIds[] = {"gapCell", "headingCell", "reasonCell", "gapCell",
                                        "headingCell", "sectionCell", "extraCell", "textCell"};
// Marks the arrow in the reason row and also the label in the extra heading. The two rows use
// different cell ids, so a lookup by tag in one never meets the other's view.
constexpr int kFeedbackReasonTag = 1201;

enum FeedbackRow { kGapTop = 0, kReasonHeading, kReasonRow, kGapMiddle, kSectionHeading, kSectionRow, kExtraHeading, kTextRow };
}  // namespace

ZQFeedbackVC::ZQFeedbackVC(QObject* parent) : ZQBaseVC(parent) {}

// Matches the keyboard observer added in viewDidLoad.
ZQFeedbackVC::~ZQFeedbackVC() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQFeedbackVC::setTrackingParams(const QVariant& params) { pageTrackingState(this).trackingParams = params; }

QVariant ZQFeedbackVC::trackingParams() { return pageTrackingState(this).trackingParams; }

// Null until the text row has been made for the first time, so callers must test it.
ui::TextView* ZQFeedbackVC::textView() const { return m_textView ? m_textView->textView() : nullptr; }

// Before the table exists the question is just stored, and the row picks it up when it is made.
// Afterwards only the reason row is reloaded, leaving the chapter and the free text alone. A null
// question brings back the "请选择" prompt.
void ZQFeedbackVC::setCurSelectQuestion(std::shared_ptr<ZQQuestion> question) {
  m_curSelectQuestion = std::move(question);
  if (m_table) m_table->reloadRows({ui::IndexPath(0, kReasonRow)}, ui::TableViewRowAnimation::None);
}

// The type decides which model m_data is cast to: 1 means a book, anything else a programme.
// Missing data or a model of the other kind gives 0.
qint64 ZQFeedbackVC::entityId() const {
  if (m_type == 1) {
    const auto book = std::dynamic_pointer_cast<ZQBook>(m_data);
    return book ? book->bId : 0;
  }
  const auto programme = std::dynamic_pointer_cast<ZQProgramme>(m_data);
  return programme ? programme->pId : 0;
}

// Looks through up to 50 local history records and takes the first whose entity id matches. An
// audioIndex of 12 comes back as "12"; no match, or a type other than 1 and 2, gives no value,
// which the section row shows as an empty field with nothing ticked.
std::optional<QString> ZQFeedbackVC::loadListenRecording() const {
  if (m_type != 1 && m_type != 2) return std::nullopt;
  const qint64 id = entityId();
  for (const auto& record : ZQUserManager::shareUserManager().getUserPlayHistoryListFromLocalWithRecordCount(50)) {
    if (record && record->entityId == id) return QString::number(record->audioIndex);
  }
  return std::nullopt;
}

void ZQFeedbackVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerSettingsArt();
  initNavbar();
  initTableView();
  // Has to follow initTableView, which adds the table above the bar. The keyboard handler can
  // slide the table up past the top of the screen, and the bar must stay in front of it.
  bringNavigationBarToFront(this);
  QPointer<ZQFeedbackVC> self(this);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(ui::kKeyboardWillChangeFrameNotification),
                                                  nullptr, [self](const Notification& n) {
                                                    if (self) self->handleKeyboardFrameChange(n);
                                                  });
}

void ZQFeedbackVC::initNavbar() {
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  addLeftBackBarItem(this);
}

void ZQFeedbackVC::initTableView() {
  const double top = customBarHeight();
  const QRectF bounds = view()->bounds();
  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(QRectF(0, top, bounds.width(), bounds.height() - top));
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->setBackgroundColor(style::kPageBackground);
  // These five ids share one plain cell with no selection and no lines; the rows add their own
  // look in cellForRowAtIndexPath. The section row needs its own class and is registered below.
  for (const char* id : {"gapCell", "headingCell", "reasonCell", "extraCell", "textCell"}) {
    m_table->registerCellClass(QString::fromLatin1(id), [](const QString& reuse) -> ui::TableViewCell* {
      auto* cell = new ZQBaseLineCell(ui::TableViewCell::Style::Default, reuse);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->hideAllLines();
      return cell;
    });
  }
  // Copied so that the cell factory doesn't reach back into the controller. A later change of
  // m_type wouldn't alter the row's wording.
  const quint64 type = quint64(m_type);
  m_table->registerCellClass(QStringLiteral("sectionCell"), [type](const QString& reuse) -> ui::TableViewCell* {
    auto* cell = new ZQFeedbackSectionCell(ui::TableViewCell::Style::Default, reuse, type);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
  });
  auto* footer = new ui::View(QRectF(0, 0, Device::profile().width, kFeedbackFooterHeight));
  m_feedbackButton = new ui::Button(ui::Button::Type::Custom);
  m_feedbackButton->setFrame(QRectF(12, 12, Device::profile().width - 24, 44));
  m_feedbackButton->setBackgroundImage(ui::ImageStore::named(QStringLiteral("ensure_button")), ui::StateNormal);
  m_feedbackButton->setBackgroundImage(ui::ImageStore::named(QStringLiteral("ensure_click_button")),
                                       ui::StateHighlighted);
  m_feedbackButton->setBackgroundImage(ui::ImageStore::named(QStringLiteral("ensure_disable_button")),
                                       ui::StateDisabled);
  m_feedbackButton->setTitle(QStringLiteral("提交反馈"));
  m_feedbackButton->setTitleColor(style::kWhite);
  QPointer<ZQFeedbackVC> self(this);
  m_feedbackButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->feedbackBtnClick();
  });
  footer->addSubview(m_feedbackButton);
  m_table->setTableFooterView(footer);
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  view()->addSubview(m_table);
}

double ZQFeedbackVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= 8) return 0;
  return kFeedbackRowHeights[indexPath.row];
}

ui::TableViewCell* ZQFeedbackVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const int row = indexPath.row;
  if (row < 0 || row >= 8) return nullptr;
  const QString id = QString::fromLatin1(kFeedbackCellIds[row]);
  if (row == kSectionRow) {
    auto* cell = table->dequeueReusableCell<ZQFeedbackSectionCell>(id, indexPath);
    if (!cell) return nullptr;
    // The chapter is filled from the play history once, when the row is first made, so a
    // typed chapter is never overwritten.
    if (m_sectionCell != cell) {
      m_sectionCell = cell;
      const std::optional<QString> record = loadListenRecording();
      // setSelectIndex ticks the chapter without opening the keyboard, as a tap on the mark would.
      // With no record the index stays 0, and submitting is refused until the user chooses.
      if (record) cell->setSelectIndex(2);
      cell->sectionTextField()->setText(record.value_or(QString()));
    }
    return cell;
  }
  auto* cell = table->dequeueReusableCell<ZQBaseLineCell>(id, indexPath);
  if (!cell) return nullptr;
  const double w = table->bounds().width();
  // Gap rows share one cell id and heading rows another, so a reused cell may come from the
  // sibling row. That is why colours and heading text are set on every pass.
  switch (row) {
    case kGapTop:
    case kGapMiddle:
      cell->setBackgroundColor(style::kPageBackground);
      cell->contentView()->setBackgroundColor(style::kPageBackground);
      break;
    case kReasonHeading:
    case kSectionHeading:
      cell->setBackgroundColor(style::kWhite);
      cell->contentView()->setBackgroundColor(style::kWhite);
      cell->textLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
      cell->textLabel()->setTextColor(style::kTextGrey);
      cell->textLabel()->setText(row == kReasonHeading ? QStringLiteral("碰到的问题") : QStringLiteral("问题所在章节"));
      cell->showBottomPartLine();
      break;
    case kReasonRow: {
      cell->setBackgroundColor(style::kWhite);
      cell->contentView()->setBackgroundColor(style::kWhite);
      cell->textLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
      cell->textLabel()->setText(m_curSelectQuestion ? m_curSelectQuestion->content : QStringLiteral("请选择"));
      // The arrow is added once per cell and found again by its tag, so reloading the row after a
      // choice doesn't stack a second one.
      auto* arrow = qobject_cast<ui::ImageView*>(cell->contentView()->viewWithTag(kFeedbackReasonTag));
      if (!arrow) {
        arrow = new ui::ImageView(ui::ImageStore::named(QStringLiteral("more")));
        arrow->setTag(kFeedbackReasonTag);
        arrow->setContentMode(ui::ContentMode::ScaleAspectFit);
        cell->contentView()->addSubview(arrow);
      }
      // Set on each pass to follow the table's width: at 375 the arrow spans 360 to 365, leaving
      // 10 to the edge.
      arrow->setFrame(QRectF(w - 15, 0, 5, kFeedbackRowHeights[kReasonRow]));
      break;
    }
    case kExtraHeading: {
      cell->setBackgroundColor(style::kPageBackground);
      cell->contentView()->setBackgroundColor(style::kPageBackground);
      auto* label = qobject_cast<ui::Label*>(cell->contentView()->viewWithTag(kFeedbackReasonTag));
      if (!label) {
        label = new ui::Label;
        label->setTag(kFeedbackReasonTag);
        label->setFrame(QRectF(15, 22, 220, 14));
        label->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
        label->setTextColor(style::kTextGrey);
        label->setText(QStringLiteral("附加信息"));
        cell->contentView()->addSubview(label);
      }
      break;
    }
    case kTextRow:
      // The text view belongs to the form rather than to a cell, so typed text outlives cell
      // reuse. It is moved only when a different cell now serves the row.
      if (!m_textView) {
        m_textView = new ZQPlaceholderTextView(QRectF(0, 0, w, kFeedbackRowHeights[kTextRow]));
        m_textView->setPlaceholder(QStringLiteral("请输入..."));
      }
      if (m_textView->superview() != cell->contentView()) cell->contentView()->addSubview(m_textView);
      break;
    default: break;
  }
  return cell;
}

void ZQFeedbackVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, false);
  if (indexPath.row == kReasonRow) openQuestionList();
}

// Dragging closes the keyboard, and the frame change that follows puts the table back under the
// bar.
void ZQFeedbackVC::scrollViewWillBeginDragging(ui::ScrollView*) {
  if (ui::Window* w = view()->window()) w->endEditing(true);
}

// The list is given the current question along with the callback that returns the new one. The
// guarded pointer covers a choice made after this form is gone.
void ZQFeedbackVC::openQuestionList() {
  auto* list = new ZQQuestionListVC;
  list->setType(quint64(m_type));
  list->setTitle(QStringLiteral("选择问题"));
  QPointer<ZQFeedbackVC> self(this);
  list->setSelectBlock([self](const std::shared_ptr<ZQQuestion>& question) {
    if (self) self->setCurSelectQuestion(question);
  });
  list->setCurSelectQuestion(m_curSelectQuestion);
  // Without a navigation controller nothing takes the list over, so it is deleted here.
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(list, true);
  else delete list;
}

void ZQFeedbackVC::showAlert(const QString& message) {
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(new ZQAlertView(QStringLiteral("提示"), message, {QStringLiteral("知道了")}, nullptr), 0);
}

// The checks run in a fixed order: question, chapter, network, text length. The first that fails
// shows its message and returns before m_sendingFeedback is set, so the button works again at
// once.
void ZQFeedbackVC::feedbackBtnClick() {
  if (m_sendingFeedback) return;
  if (ui::Window* w = view()->window()) w->endEditing(true);
  if (!m_curSelectQuestion) {
    showAlert(QStringLiteral("请选择您碰到的问题"));
    return;
  }
  // If the section row was never made, the choice counts as 0 and the chapter prompt appears.
  // Choosing the whole item passes even with an empty field.
  const qint64 chosen = m_sectionCell ? m_sectionCell->selectIndex() : 0;
  const QString chapter = m_sectionCell ? m_sectionCell->sectionTextField()->text() : QString();
  if (chosen == 0 || (chosen == 2 && chapter.isEmpty())) {
    showAlert(QStringLiteral("请选择问题所在的章节"));
    return;
  }
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"));
    return;
  }
  const QString content = textView() ? textView()->text() : QString();
  // size() counts UTF-16 units, so an emoji outside the basic plane uses two of the allowance. A
  // text of exactly kMaxContentLength passes.
  if (content.size() > kMaxContentLength) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("附加信息字数过多，最多填写200个字!"));
    return;
  }
  m_sendingFeedback = true;
  // The whole item is sent as the word "全部" and a chapter as typed, so "12" goes out as "12". A
  // number left in the field is ignored when the whole item is chosen.
  const QString position = chosen == 1 ? QStringLiteral("全部") : chapter;
  // A book is entity type 5 on this endpoint.
  const qint64 entityType = m_type == 1 ? 5 : 2;
  QPointer<ZQFeedbackVC> self(this);
  // Both callbacks show their tip even if the form has been closed, and touch the form only while
  // it exists. Each clears m_sendingFeedback; without that, a failed send would block every retry.
  // A null text is replaced by an empty one before it is passed on.
  userFeedbackWithEntityId(
      entityId(), entityType, m_curSelectQuestion->type, position, content.isNull() ? QStringLiteral("") : content,
      ZQTools::getBundleShortVersionString(),
      [self] {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("反馈成功，感谢您对墨鲸听书的支持"));
        if (!self) return;
        self->m_sendingFeedback = false;
        if (ui::NavigationController* nav = self->navigationController()) nav->popViewController(true);
      },
      [self](const ZQErrorPtr&) {
        if (self) self->m_sendingFeedback = false;
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("提交失败，请稍后重试"));
      });
}

// Slides the whole table so that the submit button stays above the keyboard; tablets keep their
// layout.
void ZQFeedbackVC::handleKeyboardFrameChange(const Notification& notification) {
  if (Device::profile().isTablet() || !m_table) return;
  const QVariantMap info = notification.userInfo.value_or(QVariantMap());
  const QRectF end = info.value(QString::fromLatin1(ui::kKeyboardFrameEndUserInfoKey)).toRectF();
  const double duration = info.value(QString::fromLatin1(ui::kKeyboardAnimationDurationUserInfoKey)).toDouble();
  const double screenHeight = Device::profile().height;
  const double footerBottom = m_table->tableFooterView() ? m_table->tableFooterView()->frame().bottom() : 0;
  QRectF frame = m_table->frame();
  // An end frame that starts at the screen's bottom edge means the keyboard is leaving, so the
  // table returns to its place under the bar.
  if (qFuzzyCompare(end.top(), screenHeight)) {
    frame.moveTop(customBarHeight());
  } else {
    // Puts the footer's bottom 64 above the keyboard. On a screen 667 high, with the footer ending
    // at 401 and a keyboard of 258, y is 667 - 401 - 64 - 258 = -56. The chapter field sits higher
    // in the form, so half the shift, -28, is used while it has focus.
    double y = screenHeight - footerBottom - 44 - 20 - end.height();
    if (m_sectionCell && m_sectionCell->sectionTextField()->isFirstResponder()) y /= 2;
    frame.moveTop(y);
  }
  QPointer<ui::TableView> table(m_table);
  ui::Animator::animate(duration, [table, frame] {
    if (table) table->setFrame(frame);
  });
}

}  // namespace zq
