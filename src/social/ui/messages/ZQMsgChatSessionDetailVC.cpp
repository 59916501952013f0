/*
 * Shows one conversation from a list kept oldest first, fed by the local store, by pages from the
 * service and by letters being sent. Batches arrive newest first, and their letters pass listHas
 * before joining the list. A send stores and lists the letter, fetches newer letters, and then
 * posts it. Its outcome reaches the store even when the screen has gone, so callbacks hold the
 * letter strongly and the screen through a QPointer. heightForLetter also fills in the
 * measurements and time setting from which the rows lay themselves out.
 */
#include "social/ui/messages/ZQMsgChatSessionDetailVC.h"

#include <QtMath>
#include <limits>
#include <set>
#include <tuple>

#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "data/ZQDBManager.h"
#include "models/ZQChatMessageDetail.h"
#include "models/ZQChatSession.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ZQDataManagerMessage.h"
#include "social/ZQMessageCenter.h"
#include "social/ui/messages/ZQMsgChatBubbleTextCellLeft.h"
#include "social/ui/messages/ZQMsgChatBubbleTextCellRight.h"
#include "social/ui/ZQSocialStyle.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/controls/UIPlaceHolderTextView.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {

constexpr double kChatDetailInputRadius = 4;
constexpr double kChatDetailBarPadding = 7;
constexpr double kChatDetailSendWidth = 60;
// Fits one line of text without a time: the bubble starts at 10 and is 18 + 24 = 42 high, which
// leaves 12 below it.
constexpr double kChatDetailBaseHeight = 64;
// What showing the time adds: the bubble's top moves from 10 to 45.
constexpr double kChatDetailTimeHeight = 35;
// The send state starts 10 under the bubble and is 16 high.
constexpr double kChatDetailStateHeight = 26;
constexpr double kChatDetailOneLine = 18;

// Asked anew at each call. Work that ends later captures the owner at its start, so that an
// account change in between does not redirect it.
qint64 chatDetailOwner() { return ZQUserManager::shareUserManager().activeUserId(); }

// Where the text typed and not sent to one user waits for the next visit: per account and
// other user, in the user defaults.
QString chatDraftKey(qint64 otherUserId) {
  return QStringLiteral("ZQMsgChatDraft_%1_%2").arg(chatDetailOwner()).arg(otherUserId);
}

// Sends of this run still waiting for their answer: (owner, other user, send number).
std::set<std::tuple<qint64, qint64, qint64>>& chatDetailInFlight() {
  // Lives as long as the process, not the screen, so a send outlasts the screen that began it. It
  // is empty when a run starts, which is how letters left over from an earlier run are told apart.
  static std::set<std::tuple<qint64, qint64, qint64>> inFlight;
  return inFlight;
}

}  // namespace

ZQMsgChatSessionDetailVC::ZQMsgChatSessionDetailVC(QObject* parent)
    : ZQBaseVC(parent), m_chats(std::make_shared<ZQList<ZQChatMessageDetail>>()) {}

ZQMsgChatSessionDetailVC::~ZQMsgChatSessionDetailVC() {
  // The notification handlers capture this directly, so they must not outlive the screen.
  NotificationCenter::defaultCenter().removeObserver(this);
}

bool ZQMsgChatSessionDetailVC::isSendInFlight(qint64 owner, qint64 otherUserId, qint64 sendId) {
  return chatDetailInFlight().count({owner, otherUserId, sendId}) > 0;
}

QSizeF ZQMsgChatSessionDetailVC::measureLetterText(const QString& text) {
  ui::TextAttributes attributes;
  // Must be the font of the cells' text label, or the stored size would not fit the text as drawn.
  attributes.font = ui::TextMetrics::shared().font(ZQMsgChatBubbleCell::kTextFontSize);
  const QRectF rect = ui::TextMetrics::shared().boundingRect(
      ui::AttributedString(text, attributes), QSizeF(kTextWidth, std::numeric_limits<double>::infinity()));
  return rect.size();
}

// ---- loading the view ----

void ZQMsgChatSessionDetailVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, m_chatSession ? m_chatSession->userNickName : QString());
  // A callback that arrives after the screen is destroyed finds this pointer null and does
  // nothing.
  QPointer<ZQMsgChatSessionDetailVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->onBackButtonClicked();
  });
  addRightNavigationPlayingBarItem(this);
  setupViews();
  // Needs the input box that setupViews creates, as it observes that box's content size.
  registerNotificationEvent();
  // setupViews added its views after the bar, so the bar is raised above them again.
  bringNavigationBarToFront(this);
  // The letter left unsent on the last visit.
  if (m_input && m_chatSession) {
    const QString draft = UserDefaults::standard().stringForKey(chatDraftKey(m_chatSession->userId));
    // Comes after the content size is observed, so that a draft of several lines can grow the box.
    // A stored text over the limit is cut.
    if (!draft.isEmpty()) m_input->setText(draft.left(kMaxLetterLength));
  }
}

void ZQMsgChatSessionDetailVC::setupViews() {
  const QRectF bounds = view()->bounds();
  const double top = customBarHeight();
  const double hairline = ZQTools::lineWidthBaseDevice();

  m_chatTable = new ui::TableView;
  m_chatTable->setFrame(QRectF(0, top, bounds.width(), bounds.height() - top));
  m_chatTable->setBackgroundColor(style::kSoftBackground);
  m_chatTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_chatTable->setKeyboardDismissMode(ui::KeyboardDismissMode::OnDrag);
  m_chatTable->registerCellClass(QString::fromLatin1(ZQMsgChatBubbleTextCellLeft::kReuseIdentifier),
                                 [](const QString& id) -> ui::TableViewCell* { return new ZQMsgChatBubbleTextCellLeft(id); });
  m_chatTable->registerCellClass(QString::fromLatin1(ZQMsgChatBubbleTextCellRight::kReuseIdentifier),
                                 [](const QString& id) -> ui::TableViewCell* { return new ZQMsgChatBubbleTextCellRight(id); });
  m_chatTable->setDataSource(this, this);
  m_chatTable->setDelegate(this, this);
  view()->addSubview(m_chatTable);

  m_input = new UIPlaceHolderTextView;
  m_input->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_input->setPlaceholder(QStringLiteral("给TA发私信"));
  m_input->setReturnKeyType(ui::TextView::ReturnKey::Send);
  ui::EdgeInsets textInset = m_input->textContainerInset();
  textInset.left = textInset.right = 5;
  m_input->setTextContainerInset(textInset);
  m_input->layer().setBorderWidth(hairline);
  m_input->layer().setBorderColor(style::kBorderGrey);
  m_input->layer().setCornerRadius(kChatDetailInputRadius);
  m_input->setDelegate(this, this);
  m_input->setMaxLength(kMaxLetterLength);
  // One line high: the font's line and the text view's insets.
  const double inputHeight = std::ceil(ui::TextMetrics::shared().lineHeight(m_input->font()) +
                                       m_input->textContainerInset().top + m_input->textContainerInset().bottom);
  const double barHeight = inputHeight + 2 * kChatDetailBarPadding;

  m_bottomWrapper = new ui::View;
  m_bottomWrapper->setFrame(QRectF(0, bounds.height() - barHeight, bounds.width(), barHeight));
  m_bottomWrapper->setBackgroundColor(style::social::kChatBottom);
  m_topLine = new ui::View;
  m_topLine->setFrame(QRectF(0, 0, bounds.width(), hairline));
  m_topLine->setBackgroundColor(style::kBorderGrey);
  // At a width of 320 the box runs from 10 to 250 and the button from 255 to 315, leaving 5
  // between them and 5 at the edge.
  m_input->setFrame(QRectF(10, kChatDetailBarPadding, bounds.width() - 20 - kChatDetailSendWidth, inputHeight));
  m_sendBtn = new ui::Button;
  m_sendBtn->setFrame(QRectF(bounds.width() - kChatDetailSendWidth - 5, kChatDetailBarPadding, kChatDetailSendWidth,
                             inputHeight));
  m_sendBtn->setTitle(QStringLiteral("发送"));
  m_sendBtn->setTitleColor(style::kThemeGreen);
  m_sendBtn->setAccessibilityLabel(QStringLiteral("发送"));
  QPointer<ZQMsgChatSessionDetailVC> self(this);
  m_sendBtn->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->onSendButtonTouchEvent();
  });
  m_bottomWrapper->addSubview(m_topLine);
  m_bottomWrapper->addSubview(m_input);
  m_bottomWrapper->addSubview(m_sendBtn);
  // Added after the table, which reaches down to the view's bottom edge, so the bar lies over the
  // table's foot.
  view()->addSubview(m_bottomWrapper);

  // The table dismisses the keyboard on drag; the tap that would do it stays off.
  m_tapGesture = new ui::TapGestureRecognizer(view());
  // Touches on a button are refused, so that the gesture, when enabled, does not take the tap on
  // 发送.
  m_tapGesture->shouldReceiveTouch = [](ui::GestureRecognizer*, ui::Touch* touch) {
    return !(touch && qobject_cast<ui::Button*>(touch->view.data()));
  };
  m_tapGesture->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->onViewTapGesture();
  });
  view()->addGestureRecognizer(m_tapGesture);
  m_tapGesture->setEnabled(false);

  zq_addGifFooterWithRefreshingBlock(m_chatTable, [self] {
    if (self) self->loadNewerFromFooter();
  });
  // Newer letters may still come (a reply, a send): under the newest letter the footer
  // says nothing once it has stopped asking.
  if (ZQRefreshFooter* more = footer(m_chatTable)) more->setTitle(QString(), ZQRefreshFooter::State::NoMoreData);
  zq_addLegendHeaderWithRefreshingBlock(m_chatTable, [self] {
    if (self) self->loadOlderChatDetailMessage();
  });
  // Both the table and the bar exist now, so the overlap can be computed for the first time.
  updateTableInset();
}

void ZQMsgChatSessionDetailVC::registerNotificationEvent() {
  NotificationCenter& centre = NotificationCenter::defaultCenter();
  ui::Keyboard::shared();
  centre.addObserver(this, QString::fromLatin1(ui::kKeyboardWillShowNotification), nullptr,
                     [this](const Notification& n) { keyboardWillShow(n.userInfo.value_or(QVariantMap())); });
  centre.addObserver(this, QString::fromLatin1(ui::kKeyboardWillHideNotification), nullptr,
                     [this](const Notification& n) { keyboardWillHide(n.userInfo.value_or(QVariantMap())); });
  centre.addObserver(this, QString::fromLatin1(ui::kMenuControllerWillHideMenuNotification), nullptr,
                     [this](const Notification&) {
                       // Takes back the highlight that didResponseAction set when the menu was
                       // being built.
                       if (m_showMenuCell) m_showMenuCell->bubble()->setHighlighted(false);
                     });
  m_input->observeContentSize(this, [this](const QSizeF&, const QSizeF&) { resizeInputView(); });
}

// ---- appearing ----

void ZQMsgChatSessionDetailVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // Runs at each appearance, not just the first; listHas keeps the letters already shown from
  // being added again.
  loadCacheChatDetailMessage();
  if (m_chatSession && m_chatSession->unreadCount != 0) {
    QPointer<ZQMsgChatSessionDetailVC> self(this);
    const auto session = m_chatSession;
    loadNewChatDetailMessageSuccess(
        [session](const ZQOptionalList<ZQChatMessageDetail>&) {
          // The unread count is cleared once the newer letters have arrived; after a failed fetch
          // it stays, so the next appearance tries again.
          ZQMessageCenter::shareMessageCenter().cleanChatSessionUnreadMessage(session);
        },
        nullptr);
  }
}

void ZQMsgChatSessionDetailVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  if (m_input) m_input->becomeFirstResponder();
}

void ZQMsgChatSessionDetailVC::loadCacheChatDetailMessage() {
  if (!m_chatSession) return;
  const qint64 other = m_chatSession->userId;
  const qint64 owner = chatDetailOwner();
  auto& db = ZQDBManager::shareDBManager();
  // As soon as anything is stored for this user the list is filled from the store, and no first
  // page is asked from the service.
  if (db.queryMsgCachedMessageCountOfOtherUserId(other, owner) > 0) {
    // The batch is newest first, and the unconfirmed letters are its newest: the one sent
    // last leads, so that they are listed below the confirmed ones in the order they were
    // written.
    ZQList<ZQChatMessageDetail> batch;
    for (const auto& pending : db.queryMsgChatDetailSendWithOtherUserId(other, owner).value_or(ZQList<ZQChatMessageDetail>())) {
      // Stored while sending by a run that stopped: nothing will answer it any more.
      if (pending->sendOk == 1 && !isSendInFlight(owner, other, pending->sendId)) {
        // The corrected state is written back as well, so the letter shows as failed and offers
        // 重发. A letter still in flight keeps its sending state.
        pending->sendOk = -1;
        db.updateOneChatMessage(*pending, owner);
      }
      // A result of A, B becomes B, A here, and appendBatch, which walks the batch backwards,
      // lists A above B again.
      batch.prepend(pending);
    }
    batch.append(db.queryMsgLastestChatDetailWithOtherUserId(other, kStoredLetters, owner)
                     .value_or(ZQList<ZQChatMessageDetail>()));
    appendBatch(batch);
    return;
  }
  // With unread letters viewWillAppear makes its own request right after this, so a second one is
  // not sent here.
  if (m_chatSession->unreadCount != 0) return;
  QPointer<ZQMsgChatSessionDetailVC> self(this);
  // Nothing is stored and nothing is unread: the request starts from id 0. A failure has no
  // handler and leaves the list empty or as it was.
  getMsgChatSessionDetailFromServerWithReferId(
      0, kPageSize, QStringLiteral("H"), other,
      [self](const ZQOptionalList<ZQChatMessageDetail>& letters) {
        if (self) self->appendBatch(letters);
      },
      nullptr);
}

// Decides whether a letter already has a row. Two confirmed letters match by msgId. Two
// unconfirmed ones match by sendId, provided it is above 0: a stored letter with sendId 5 finds
// the listed one with sendId 5.
bool ZQMsgChatSessionDetailVC::listHas(const ZQChatMessageDetail& letter) const {
  for (const auto& shown : *m_chats) {
    if (!shown) continue;
    if (letter.fake == 0 && shown->fake == 0 && shown->msgId == letter.msgId) return true;
    if (letter.fake != 0 && shown->fake != 0 && letter.sendId > 0 && shown->sendId == letter.sendId) return true;
    // A pending letter confirmed meanwhile is the same letter as its stored copy.
    if (letter.fake == 0 && shown->fake != 0 && shown->msgId == letter.msgId && letter.msgId > 0) return true;
  }
  return false;
}

void ZQMsgChatSessionDetailVC::appendBatch(const ZQOptionalList<ZQChatMessageDetail>& batch) {
  // No batch at all changes nothing, while an empty batch still reloads the table and scrolls to
  // the end.
  if (!batch) return;
  // Newest first: added from the last to the first; a letter already listed keeps its row.
  for (auto it = batch->crbegin(); it != batch->crend(); ++it) {
    // Nothing is sorted here, so the batch must be newer than the letters already listed. A batch
    // 3, 2, 1 with 1 already listed appends 2 and then 3.
    if (*it && !listHas(**it)) m_chats->append(*it);
  }
  scrollToTableViewBottom();
}

void ZQMsgChatSessionDetailVC::scrollToTableViewBottom(bool animated) {
  if (!m_chatTable) return;
  m_chatTable->reloadData();
  // The inset has to be right before scrolling, or the last row could come to rest behind the
  // input bar.
  updateTableInset();
  // An empty list would give row -1.
  if (!m_chats->isEmpty())
    m_chatTable->scrollToRowAtIndexPath(ui::IndexPath(0, int(m_chats->size()) - 1), ui::TableViewScrollPosition::Bottom,
                                        animated);
}

void ZQMsgChatSessionDetailVC::loadNewChatDetailMessageSuccess(
    std::function<void(const ZQOptionalList<ZQChatMessageDetail>&)> success, std::function<void()> failure) {
  if (!m_chatSession) return;
  const qint64 other = m_chatSession->userId;
  // The starting point is read from the store, not from the rows on screen, and leaves the local
  // ids of unconfirmed letters aside.
  const qint64 referId = ZQDBManager::shareDBManager().queryMsgCurrentSessionMaxTrueMsgIdOfOtherUserId(other, chatDetailOwner());
  QPointer<ZQMsgChatSessionDetailVC> self(this);
  getMsgChatSessionDetailWithReferId(
      referId, kPageSize, QStringLiteral("H"), other, false,
      [self, success](const ZQOptionalList<ZQChatMessageDetail>& letters) {
        if (!self) return;
        self->appendBatch(letters);
        // Called after the letters have joined the list, so a caller's handler sees the list up to
        // date.
        if (success) success(letters);
      },
      [self, failure](const ZQErrorPtr&) {
        if (self && failure) failure();
      });
}

void ZQMsgChatSessionDetailVC::loadNewerFromFooter() {
  QPointer<ZQMsgChatSessionDetailVC> self(this);
  loadNewChatDetailMessageSuccess(
      [self](const ZQOptionalList<ZQChatMessageDetail>& letters) {
        // A missing list counts as 0 letters and so ends the asking like an empty page.
        const qsizetype n = letters ? letters->size() : 0;
        dispatchMain([self, n] {
          if (!self || !self->m_chatTable) return;
          ZQRefreshFooter* more = footer(self->m_chatTable);
          if (!more) return;
          if (n > 0) self->m_chatTable->reloadData();
          // A page that is not full means that the service has nothing newer for now; a full page
          // leaves the footer ready for the next request.
          if (n < kPageSize) {
            self->m_footerExhausted = true;
            more->endRefreshingWithNoMoreData();
          } else {
            more->endRefreshing();
          }
        });
      },
      [self] {
        dispatchMain([self] {
          if (!self || !self->m_chatTable) return;
          if (ZQRefreshFooter* more = footer(self->m_chatTable)) more->endRefreshing();
        });
      });
}

void ZQMsgChatSessionDetailVC::loadOlderChatDetailMessage() {
  QPointer<ZQMsgChatSessionDetailVC> self(this);
  // Shared by all ways out of this method, so that the header stops spinning after an answer, a
  // failure or a request that was never made.
  auto endHeader = [self] {
    dispatchMain([self] {
      if (self && self->m_chatTable)
        if (ZQRefreshHeader* head = header(self->m_chatTable)) head->endRefreshing();
    });
  };
  if (m_chats->isEmpty() || !m_chatSession) {
    endHeader();
    return;
  }
  // Taken before any row is added, so that the growth of the content can be worked out afterwards.
  const QPointF offset = m_chatTable->contentOffset();
  const QSizeF size = m_chatTable->contentSize();
  // The topmost letter the service knows; a pending letter on top has only a local id.
  qint64 referId = 0;
  // The list is oldest first, so the first confirmed letter found is the oldest. If there is none,
  // the id stays 0.
  for (const auto& letter : *m_chats) {
    if (letter && letter->fake == 0 && letter->msgId > 0) {
      referId = letter->msgId;
      break;
    }
  }
  getMsgChatSessionDetailFromServerWithReferId(
      referId, kPageSize, QStringLiteral("T"), m_chatSession->userId,
      [self, offset, size, endHeader](const ZQOptionalList<ZQChatMessageDetail>& letters) {
        if (!self) return;
        if (letters) {
          for (const auto& letter : *letters) {
            // Prepending one by one turns the page round: with 10 on top and 9, 8, 7 fetched, the
            // list begins 7, 8, 9, 10.
            if (letter && !self->listHas(*letter)) self->m_chats->prepend(letter);
          }
          self->m_chatTable->reloadData();
        }
        dispatchMain([self, offset, size] {
          if (!self || !self->m_chatTable) return;
          // Keeps the same letters in view: when the content grows from 1000 to 1800, an offset of
          // 20 becomes 820. The move is not animated, so that no jump shows.
          const double grown = self->m_chatTable->contentSize().height() - size.height();
          self->m_chatTable->setContentOffset(QPointF(offset.x(), offset.y() + grown), false);
        });
        endHeader();
      },
      [endHeader](const ZQErrorPtr&) { endHeader(); });
}

// ---- rows ----

int ZQMsgChatSessionDetailVC::numberOfRowsInSection(ui::TableView*, int) { return int(m_chats->size()); }

ui::TableViewCell* ZQMsgChatSessionDetailVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const auto& letter = m_chats->value(indexPath.row);
  // The sender decides the side. A null letter counts as received and gets a left row.
  const bool own = letter && letter->senderId == chatDetailOwner();
  ZQMsgChatBubbleCell* cell = nullptr;
  if (own) {
    cell = table->dequeueReusableCell<ZQMsgChatBubbleTextCellRight>(
        QString::fromLatin1(ZQMsgChatBubbleTextCellRight::kReuseIdentifier), indexPath);
  } else {
    auto* left = table->dequeueReusableCell<ZQMsgChatBubbleTextCellLeft>(
        QString::fromLatin1(ZQMsgChatBubbleTextCellLeft::kReuseIdentifier), indexPath);
    // A reused row would otherwise show its earlier avatar until the new one is set.
    if (left) left->avatar()->setImage(ui::Image());
    cell = left;
  }
  if (!cell) return nullptr;
  cell->setDelegate(this, this);
  // This lays the row out at once, from the text size and time setting that heightForLetter has
  // put into the letter.
  cell->setChatMessage(letter);
  return cell;
}

double ZQMsgChatSessionDetailVC::heightForLetter(int row) {
  const auto& letter = m_chats->value(row);
  if (!letter) return kChatDetailBaseHeight;
  // 0 means undecided, 1 shows the time and 2 hides it. The choice is made once and kept, so a
  // letter that was on top still shows its time after older ones are placed above it.
  if (letter->displayCreateTime == 0) {
    if (row == 0) {
      letter->displayCreateTime = 1;
    } else {
      const auto& previous = m_chats->value(row - 1);
      // Milliseconds become seconds for the comparison with kTimeGapSeconds. A missing previous
      // letter gives a gap of 0, which hides the time.
      const double gap = previous ? (letter->createTime - previous->createTime) / 1000 : 0;
      letter->displayCreateTime = gap > kTimeGapSeconds ? 1 : 2;
    }
  }
  double height = kChatDetailBaseHeight;
  if (letter->displayCreateTime == 1) height += kChatDetailTimeHeight;
  // Measured once and kept in the letter, where the cells read it as well. Code that changes the
  // content must reset both values to have it measured again.
  if (letter->contentStrWidth <= 0 && letter->contentStrHeight <= 0) {
    const QSizeF size = measureLetterText(letter->content);
    letter->contentStrWidth = size.width();
    letter->contentStrHeight = size.height();
  }
  // A failed letter with its time shown and a text 54 high takes 64 + 35 + (54 - 18) = 135, and
  // with the send state 161.
  if (letter->contentStrHeight > kChatDetailOneLine) {
    height += letter->contentStrHeight - kChatDetailOneLine;
    height = std::floor(height);
  }
  // The height depends on sendOk, so a change of that state needs a reload of the table, as the
  // outcome handlers of a send do.
  if (letter->sendOk == -1 || letter->sendOk == 1) height += kChatDetailStateHeight;
  return height;
}

double ZQMsgChatSessionDetailVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  return heightForLetter(indexPath.row);
}

bool ZQMsgChatSessionDetailVC::shouldShowMenuForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  const auto& letter = m_chats->value(indexPath.row);
  QList<ui::MenuItem> items;
  // The item list is what limits 重发 to failed letters; canPerformAction accepts the action for any
  // row.
  if (letter && letter->sendOk == -1) items.append({QStringLiteral("重发"), QStringLiteral("resend:")});
  items.append({QStringLiteral("复制"), QStringLiteral("copyChat:")});
  items.append({QStringLiteral("删除"), QStringLiteral("deleteChat:")});
  ui::MenuController& menu = ui::MenuController::shared();
  // The shared menu still holds the items of the last row, so they are replaced before the answer
  // lets it open.
  menu.setMenuItems(items);
  menu.setArrowDirection(ui::MenuArrowDirection::Default);
  menu.update();
  return true;
}

bool ZQMsgChatSessionDetailVC::canPerformAction(ui::TableView*, const QString& action, const ui::IndexPath&, QObject*) {
  return action == QLatin1String("resend:") || action == QLatin1String("copyChat:") ||
         action == QLatin1String("deleteChat:");
}

void ZQMsgChatSessionDetailVC::didResponseAction(ZQMsgChatBubbleCell* cell) {
  if (!cell) return;
  cell->bubble()->setHighlighted(true);
  // Remembered so that the menu's hide notification can find the bubble to reset.
  m_showMenuCell = cell;
}

void ZQMsgChatSessionDetailVC::doCopyChatAction(ZQMsgChatBubbleCell* cell) {
  if (cell && cell->chatMessage()) ui::Pasteboard::general().setString(cell->chatMessage()->content);
}

// ---- input ----

void ZQMsgChatSessionDetailVC::showLimitAlert() {
  // One notice for a run of refused edits: each further key would otherwise stack a new
  // dimming layer over the last until the user can no longer reach any 好的.
  if ((m_limitAlert && m_limitAlert->superview()) || m_limitNoticed) return;
  // Stays set after the notice is closed, until an edit is accepted, so further refused keys
  // remain silent.
  m_limitNoticed = true;
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  auto* alert = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("输入字数超过限制"), {QStringLiteral("好的")}, nullptr);
  overlay->showView(alert, 0);
  // The overlay is kept, not the alert inside it: while it has a superview the notice is still on
  // screen.
  m_limitAlert = overlay;
}

bool ZQMsgChatSessionDetailVC::textViewShouldChangeText(ui::TextView* textView, int, int, const QString& replacement) {
  const qsizetype current = textView->text().size();
  // The input keeps what fits of a longer edit and calls for the notice itself; the return
  // key of a full letter brings the notice instead of sending.
  if (replacement == QLatin1String("\n")) {
    // The return key is counted as one more character, so a letter of exactly kMaxLetterLength is
    // held back here. The send button makes no such check.
    if (current + 1 > kMaxLetterLength) {
      showLimitAlert();
      return false;
    }
    if (current == 0) {
      ui::ProgressHud::showError(QStringLiteral("不能发送空私信！"));
    } else {
      sendChatMessageToServer(textView->text());
      // Comes after the send, which needs the text: this clears both the box and the draft.
      cleanupInputViewContent();
    }
    // The return key never puts a line break into the text. A paste with a line break among other
    // characters is not equal to "\n" and goes through.
    return false;
  }
  return true;
}

void ZQMsgChatSessionDetailVC::textViewDidReachMaxLength(ui::TextView*) { showLimitAlert(); }

void ZQMsgChatSessionDetailVC::textViewDidChange(ui::TextView*) {
  // An accepted edit: the next one that meets the limit is told again.
  m_limitNoticed = false;
  // Saved at each edit, so the draft does not depend on how the screen is left.
  saveDraft();
}

void ZQMsgChatSessionDetailVC::saveDraft() {
  if (!m_input || !m_chatSession) return;
  const QString key = chatDraftKey(m_chatSession->userId);
  // An empty box removes the entry instead of storing an empty text.
  if (m_input->text().isEmpty()) {
    UserDefaults::standard().removeObjectForKey(key);
  } else {
    UserDefaults::standard().setString(m_input->text(), key);
  }
}

void ZQMsgChatSessionDetailVC::cleanupInputViewContent() {
  if (m_input) m_input->setText(QString(QLatin1String("")));
  saveDraft();  // sent: no draft is left
}

void ZQMsgChatSessionDetailVC::onSendButtonTouchEvent() {
  const QString text = m_input ? m_input->text() : QString();
  if (text.isEmpty()) {
    ui::ProgressHud::showError(QStringLiteral("不能发送空私信！"));
    return;
  }
  sendChatMessageToServer(text);
  cleanupInputViewContent();
}

void ZQMsgChatSessionDetailVC::onViewTapGesture() {
  if (m_input) m_input->resignFirstResponder();
}

void ZQMsgChatSessionDetailVC::onBackButtonClicked() {
  if (navigationController()) navigationController()->popViewController(true);
}

void ZQMsgChatSessionDetailVC::resizeInputView() {
  if (!m_input || !m_bottomWrapper) return;
  // The box grows with its text up to its greatest height and scrolls beyond it; a text
  // set at once (a restored draft, a paste) may pass that height in one step.
  const double h = std::min(m_input->contentSize().height(), kInputMaxHeight);
  // When a box 32 high needs 50, d is 18. The bar's top rises by 18 while its bottom stays, the
  // box grows by 18, and the button moves down by 18 within the bar, so it stays at the foot. A
  // negative d undoes this.
  if (const double d = h - m_input->frame().height(); d != 0) {
    QRectF bar = m_bottomWrapper->frame();
    bar.setTop(bar.top() - d);
    m_bottomWrapper->setFrame(bar);
    QRectF box = m_input->frame();
    box.setHeight(box.height() + d);
    m_input->setFrame(box);
    QRectF button = m_sendBtn->frame();
    button.moveTop(button.top() + d);
    m_sendBtn->setFrame(button);
    // The taller or lower bar covers a different part of the table.
    updateTableInset();
  }
  // Done even when the height is unchanged, as the cursor may have moved out of sight in a box
  // that is already at its greatest height.
  m_input->scrollRangeToVisible(m_input->selectionStart(), m_input->selectionLength());
}

void ZQMsgChatSessionDetailVC::updateTableInset() {
  if (!m_chatTable || !m_bottomWrapper) return;
  // The input bar covers the table's foot: the last letter scrolls up above it. Only this
  // screen's share of the inset changes (the load-more footer holds its own).
  const double overlap = std::max(0.0, m_chatTable->frame().bottom() - m_bottomWrapper->frame().top());
  // Nothing to change, so the inset is not set again.
  if (overlap == m_barInset) return;
  ui::EdgeInsets inset = m_chatTable->contentInset();
  // Takes out the old share and adds the new one: with 46 from the bar and 40 from the footer, an
  // overlap of 64 gives 86 - 46 + 64 = 104.
  inset.bottom = std::max(0.0, inset.bottom - m_barInset + overlap);
  // Must be updated together with the inset, since the next call subtracts this value.
  m_barInset = overlap;
  m_chatTable->setContentInset(inset);
}

void ZQMsgChatSessionDetailVC::keyboardWillShow(const QVariantMap& info) {
  // The notification also arrives while this screen is not in a window; there is then no window to
  // convert the keyboard's frame from.
  if (!isViewLoaded() || !view()->window()) return;
  const QRectF end = view()->convertRectFrom(info.value(QLatin1String(ui::kKeyboardFrameEndUserInfoKey)).toRectF(),
                                             view()->window());
  const double duration = info.value(QLatin1String(ui::kKeyboardAnimationDurationUserInfoKey)).toDouble();
  const unsigned curve = info.value(QLatin1String(ui::kKeyboardAnimationCurveUserInfoKey)).toUInt();
  // Puts the bar's bottom on the keyboard's top: with the keyboard at 300 and a bar 46 high, the
  // bar starts at 254.
  const double newTop = end.top() - m_bottomWrapper->frame().height();
  QPointer<ZQMsgChatSessionDetailVC> self(this);
  // The curve is shifted by 16 because animation options hold it in the bits from 16 upwards.
  ui::Animator::animate(
      duration, 0, ui::AnimationOptions::fromCurveBits(curve << 16),
      [this, newTop] {
        QRectF bar = m_bottomWrapper->frame();
        bar.moveTop(newTop);
        m_bottomWrapper->setFrame(bar);
        // A conversation short enough to end above the bar keeps the table's size.
        if (m_chatTable->contentSize().height() > newTop) {
          QRectF table = m_chatTable->frame();
          // With a navigation bar of 64 and a new top of 254 the table is 222 high and ends at
          // 286, which is 32 below the input bar's top. The inset set next makes up for those 32.
          table.setHeight(newTop - customBarHeight() / 2);
          m_chatTable->setFrame(table);
        }
        updateTableInset();
      },
      [self](bool) {
        // Waits for the end of the animation, when table and inset have their final size; the
        // screen may have gone by then.
        if (self && !self->m_chats->isEmpty())
          self->m_chatTable->scrollToRowAtIndexPath(ui::IndexPath(0, int(self->m_chats->size()) - 1),
                                                    ui::TableViewScrollPosition::Bottom, true);
      });
}

void ZQMsgChatSessionDetailVC::keyboardWillHide(const QVariantMap& info) {
  if (!isViewLoaded() || !view()->window()) return;
  const QRectF end = view()->convertRectFrom(info.value(QLatin1String(ui::kKeyboardFrameEndUserInfoKey)).toRectF(),
                                             view()->window());
  const double duration = info.value(QLatin1String(ui::kKeyboardAnimationDurationUserInfoKey)).toDouble();
  const unsigned curve = info.value(QLatin1String(ui::kKeyboardAnimationCurveUserInfoKey)).toUInt();
  // The keyboard's top is below the screen: the bar returns to the bottom.
  const double newTop = std::min(end.top(), view()->bounds().height()) - m_bottomWrapper->frame().height();
  ui::Animator::animate(duration, 0, ui::AnimationOptions::fromCurveBits(curve << 16), [this, newTop] {
    QRectF bar = m_bottomWrapper->frame();
    bar.moveTop(newTop);
    m_bottomWrapper->setFrame(bar);
    QRectF table = m_chatTable->frame();
    // Set without the content check made when the keyboard appears, since the table may have been
    // shortened then and has to grow back.
    table.setHeight(newTop - customBarHeight() / 2);
    m_chatTable->setFrame(table);
    updateTableInset();
  });
}

// ---- sending ----

void ZQMsgChatSessionDetailVC::storeSession(const std::shared_ptr<ZQChatSession>& session) {
  // Uses no member of the screen, so the handlers of a deletion can call it after the screen has
  // gone.
  if (session) ZQDBManager::shareDBManager().updateMsgChatSessionListWithSessions({session}, chatDetailOwner());
}

void ZQMsgChatSessionDetailVC::postSessionUpdate() {
  QPointer<ZQMsgChatSessionDetailVC> self(this);
  // The session is captured now, so the notice carries the one that was current when the update
  // was asked for.
  const auto session = m_chatSession;
  dispatchMain([self, session] {
    if (!self) return;
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMsgChatSessionInfoDidUpdateNotification), self.data(),
                                             QVariantMap{{QStringLiteral("session"), QVariant::fromValue(session)}});
  });
}

void ZQMsgChatSessionDetailVC::sendChatMessageToServer(const QString& text) {
  if (!m_chatSession) return;
  ZQUserTrackManager::updateUserTrackWithViewId(61, -19);
  const qint64 owner = chatDetailOwner();
  const qint64 other = m_chatSession->userId;
  auto& db = ZQDBManager::shareDBManager();
  auto letter = std::make_shared<ZQChatMessageDetail>();
  // Both numbers are read before the letter is inserted, or it would count itself.
  letter->sendId = db.queryMsgCurrentSessionMaxSendIdOfOtherUserId(other, owner) + 1;
  // Local ids run downwards below zero: after -3 comes -4. They cannot meet a service id, and a
  // deletion recognises an unsent letter by the sign.
  letter->msgId = db.queryMsgCurrentSessionMinNegativeMsgIdOfOtherUserId(other, owner) - 1;
  letter->otherUserId = other;
  letter->otherUserNick = m_chatSession->userNickName;
  letter->otherUserCover = m_chatSession->userCover;
  letter->content = text;
  letter->senderId = owner;
  letter->createTime = Clock::current()->nowSeconds() * 1000;
  letter->readState = 1;
  // Being sent and not yet confirmed; the outcome sets both marks.
  letter->sendOk = 1;
  letter->fake = 1;
  // Stored before the request goes out, so that a letter whose send is cut off is still found at
  // the next visit and marked as failed.
  db.insertMsgChatDetailListWithChats({letter}, owner);
  m_chats->append(letter);
  scrollToTableViewBottom();
  sendOneChatMessageDetailToServer(letter);
}

void ZQMsgChatSessionDetailVC::sendOneChatMessageDetailToServer(const std::shared_ptr<ZQChatMessageDetail>& letter) {
  if (!letter) return;
  const qint64 owner = chatDetailOwner();
  const qint64 other = letter->otherUserId;
  // Identified by the send number, because success replaces msgId while sendId stays the same.
  const auto flight = std::make_tuple(owner, other, letter->sendId);
  // Entered before the first request, so that a reload of the stored letters or a second resend
  // meanwhile sees the letter as under way.
  chatDetailInFlight().insert(flight);
  QPointer<ZQMsgChatSessionDetailVC> self(this);

  // The outcome: the letter's state and row always; the session, the list and the
  // notice only while the screen is there.
  auto failed = [self, letter, owner, flight] {
    chatDetailInFlight().erase(flight);
    letter->sendOk = -1;
    letter->fake = 1;
    ZQDBManager::shareDBManager().updateOneChatMessage(*letter, owner);
    if (!self) return;
    if (self->m_chatSession) {
      // The failed letter still becomes the text shown for the conversation, but the session's id
      // and time are left alone.
      self->m_chatSession->content = letter->content;
      storeSession(self->m_chatSession);
    }
    if (self->m_chatTable) self->m_chatTable->reloadData();
    self->postSessionUpdate();
  };
  // `sentAt`: when the letter went to the service, which dates it there; a resent letter was
  // written earlier, at its failed attempt.
  auto sent = [self, letter, owner, flight](qint64 msgId, double sentAt) {
    chatDetailInFlight().erase(flight);
    // An answer with id 0 counts as sent, yet the letter keeps its local id and its unconfirmed
    // mark.
    if (msgId != 0) {
      letter->msgId = msgId;
      letter->fake = 0;
    }
    letter->sendOk = 0;
    ZQDBManager::shareDBManager().updateOneChatMessage(*letter, owner);
    if (!self) return;
    if (msgId != 0) {
      // A fetch answered while the letter was on its way may have listed the service's copy
      // of it already: the letter keeps its own row, the copy goes.
      self->m_chats->removeIf([&](const std::shared_ptr<ZQChatMessageDetail>& shown) {
        return shown && shown != letter && shown->fake == 0 && shown->msgId == msgId;
      });
    }
    if (self->m_chatSession) {
      if (msgId != 0) self->m_chatSession->msgId = msgId;
      self->m_chatSession->content = letter->content;
      self->m_chatSession->createTime = sentAt;
      storeSession(self->m_chatSession);
    }
    if (self->m_chatTable) self->m_chatTable->reloadData();
    self->postSessionUpdate();
  };

  const qint64 referId = ZQDBManager::shareDBManager().queryMsgCurrentSessionMaxTrueMsgIdOfOtherUserId(other, owner);
  // The letter is posted only after newer letters have been fetched. If that fetch fails, it is
  // not posted at all and counts as failed.
  getMsgChatSessionDetailWithReferId(
      referId, kPageSize, QStringLiteral("H"), other, false,
      [self, letter, other, sent, failed](const ZQOptionalList<ZQChatMessageDetail>& fetched) {
        // Taken just before posting, not when the user pressed send, since the fetch may have
        // taken a while.
        const double sentAt = Clock::current()->nowSeconds() * 1000;
        sendMsgChatMessageToServerWithOtherUserId(
            other, letter->content, [sent, sentAt](qint64 msgId) { sent(msgId, sentAt); },
            [failed](const ZQErrorPtr&) { failed(); });
        // The post above goes ahead without the screen; just the merging of the fetched letters
        // needs it.
        if (!self) return;
        if (fetched) {
          for (auto it = fetched->crbegin(); it != fetched->crend(); ++it) {
            if (*it && !self->listHas(**it)) self->m_chats->append(*it);
          }
        }
        // Runs even when nothing was fetched, so the list is redrawn and ends at the newest row.
        self->scrollToTableViewBottom();
      },
      [failed](const ZQErrorPtr&) { failed(); });
}

void ZQMsgChatSessionDetailVC::doResendChatAction(ZQMsgChatBubbleCell* cell) {
  if (!cell || !cell->chatMessage()) return;
  const auto letter = cell->chatMessage();
  // A letter shows as failed until its resend's outcome: a second 重发 meanwhile would send
  // it twice.
  if (isSendInFlight(chatDetailOwner(), letter->otherUserId, letter->sendId)) return;
  // The same letter object goes out again under the same send number, so the outcome updates its
  // row instead of adding another.
  sendOneChatMessageDetailToServer(letter);
}

void ZQMsgChatSessionDetailVC::doDeleteChatAction(ZQMsgChatBubbleCell* cell) {
  if (!cell || !cell->chatMessage()) return;
  // Taken from the cell now, because the row may be reused for another letter before the answer
  // comes.
  const auto letter = cell->chatMessage();
  const qint64 other = letter->otherUserId;
  const qint64 msgId = letter->msgId;
  const qint64 owner = chatDetailOwner();
  // The deletion keeps the list and the session until it has run, screen or not.
  const auto chats = m_chats;
  const auto session = m_chatSession;
  QPointer<ZQMsgChatSessionDetailVC> self(this);

  auto removeAndSummarise = [chats, session, msgId] {
    // Runs backwards, since removing an entry shifts those after it.
    for (qsizetype i = chats->size() - 1; i >= 0; --i) {
      if ((*chats)[i] && (*chats)[i]->msgId == msgId) chats->removeAt(i);
    }
    if (!session) return;
    if (!chats->isEmpty() && chats->last()) {
      session->content = chats->last()->content;
      // A letter that is failed or still being sent may have just a local id, so the session keeps
      // its former id then.
      if (chats->last()->sendOk == 0) session->msgId = chats->last()->msgId;
    } else {
      // No letter is left: the summary text is emptied, while the session itself stays stored.
      session->content = QString(QLatin1String(""));
    }
    storeSession(session);
  };
  auto finishRemoved = [self] {
    dispatchMain([self] {
      if (self && self->m_chatTable) self->m_chatTable->reloadData();
      // The notice appears even when the screen has been left; the reload and the session update
      // need it.
      ui::ProgressHud::showSuccess(QStringLiteral("删除成功"));
      if (self) self->postSessionUpdate();
    });
  };

  ui::ProgressHud::show(QStringLiteral("正在删除私信"));
  if (msgId < 0) {
    // Known only to this device: nothing to ask the service.
    ZQDBManager::shareDBManager().deleteMsgOneChatDetailWithOtherUserId(other, msgId, owner);
    removeAndSummarise();
    finishRemoved();
    return;
  }
  deleteMsgOneChatDetailWithOtherUserId(
      other, msgId,
      [removeAndSummarise, finishRemoved] {
        removeAndSummarise();
        finishRemoved();
      },
      [self, letter, other, msgId, owner, removeAndSummarise, finishRemoved] {
        // Read when the answer arrives, since the letter is shared with its send and may have
        // changed state meanwhile. A letter still being sent is dropped here in spite of the
        // failure; for any other, list, session and store stay untouched.
        if (letter->sendOk == 1) {
          removeAndSummarise();
          ZQDBManager::shareDBManager().deleteMsgOneChatDetailWithOtherUserId(other, msgId, owner);
          finishRemoved();
          return;
        }
        dispatchMain([self] {
          if (self && self->m_chatTable) self->m_chatTable->reloadData();
          ui::ProgressHud::showError(QStringLiteral("删除失败"));
        });
      });
}

}  // namespace zq
