#pragma once
// The letters between the active user and one other user, oldest at the top, with an input
// bar under them. Stored letters show at once; newer ones come from the service when the
// session has unread letters, on a pull-up and before every send; older ones on a pull-down.
// A long press on a bubble opens a menu that copies, deletes or (for a failed letter)
// resends it. Sending, resending and deleting store each outcome in the letter's row and in
// the session summary, and post "ZQMsgChatSessionInfoDidUpdateNotification".
#include <QPointer>
#include <memory>

#include "models/ZQBaseModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/messages/ZQMsgChatBubbleCell.h"

namespace zq {

namespace ui {
class Button;
class TapGestureRecognizer;
}  // namespace ui

class UIPlaceHolderTextView;
class ZQChatMessageDetail;
class ZQChatSession;

inline constexpr const char* kZQMsgChatSessionInfoDidUpdateNotification = "ZQMsgChatSessionInfoDidUpdateNotification";

class ZQMsgChatSessionDetailVC : public ZQBaseVC,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ui::TextViewDelegate,
                                 public ZQMsgChatBubbleTextCellLeftDelegate {
  Q_OBJECT
 public:
  static constexpr int kMaxLetterLength = 168;
  static constexpr double kInputMaxHeight = 106;
  static constexpr double kTextWidth = 190;
  static constexpr qint64 kPageSize = 10;
  static constexpr qint64 kStoredLetters = 1000;
  static constexpr double kTimeGapSeconds = 1800;

  explicit ZQMsgChatSessionDetailVC(QObject* parent = nullptr);
  ~ZQMsgChatSessionDetailVC() override;

  ZQList<ZQChatMessageDetail>& chats() { return *m_chats; }
  const std::shared_ptr<ZQChatSession>& chatSession() const { return m_chatSession; }
  void setChatSession(std::shared_ptr<ZQChatSession> session) { m_chatSession = std::move(session); }
  ui::TableView* chatTable() const { return m_chatTable; }
  ui::Button* sendBtn() const { return m_sendBtn; }
  UIPlaceHolderTextView* input() const { return m_input; }
  ui::View* bottomWrapper() const { return m_bottomWrapper; }
  ui::View* topLine() const { return m_topLine; }
  ui::TapGestureRecognizer* tapGesture() const { return m_tapGesture; }
  ZQMsgChatBubbleCell* showMenuCell() const { return m_showMenuCell; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  // The row height of a letter (deciding its time line and measuring its text once).
  double heightForLetter(int row);
  // The size of `text` laid out in the system font of 15 wrapped at 190.
  static QSizeF measureLetterText(const QString& text);

  // ---- loading ----
  void loadCacheChatDetailMessage();
  void loadNewChatDetailMessageSuccess(std::function<void(const ZQOptionalList<ZQChatMessageDetail>&)> success,
                                       std::function<void()> failure);
  void loadOlderChatDetailMessage();
  void loadNewerFromFooter();

  // ---- sending ----
  void sendChatMessageToServer(const QString& text);
  void sendOneChatMessageDetailToServer(const std::shared_ptr<ZQChatMessageDetail>& letter);
  // Whether a send of that letter is waiting for its answer in this run.
  static bool isSendInFlight(qint64 owner, qint64 otherUserId, qint64 sendId);

  // ---- actions ----
  void onBackButtonClicked();
  void onSendButtonTouchEvent();
  void onViewTapGesture();
  void resizeInputView();
  void cleanupInputViewContent();

  // ZQMsgChatBubbleTextCellLeftDelegate
  void doResendChatAction(ZQMsgChatBubbleCell* cell) override;
  void doCopyChatAction(ZQMsgChatBubbleCell* cell) override;
  void doDeleteChatAction(ZQMsgChatBubbleCell* cell) override;
  void didResponseAction(ZQMsgChatBubbleCell* cell) override;

  // table
  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  bool canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  bool shouldShowMenuForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  bool canPerformAction(ui::TableView*, const QString& action, const ui::IndexPath&, QObject*) override;
  void performAction(ui::TableView*, const QString&, const ui::IndexPath&, QObject*) override {}

  // text view
  bool textViewShouldChangeText(ui::TextView* textView, int start, int length, const QString& replacement) override;
  void textViewDidChange(ui::TextView* textView) override;
  void textViewDidReachMaxLength(ui::TextView* textView) override;

 private:
  void setupViews();
  void registerNotificationEvent();
  void appendBatch(const ZQOptionalList<ZQChatMessageDetail>& batch);
  void scrollToTableViewBottom(bool animated = false);
  void showLimitAlert();
  // Keeps the input's text for the next visit (none when it is empty).
  void saveDraft();
  void keyboardWillShow(const QVariantMap& info);
  void keyboardWillHide(const QVariantMap& info);
  void updateTableInset();
  void postSessionUpdate();
  static void storeSession(const std::shared_ptr<ZQChatSession>& session);
  bool listHas(const ZQChatMessageDetail& letter) const;

  std::shared_ptr<ZQList<ZQChatMessageDetail>> m_chats;
  std::shared_ptr<ZQChatSession> m_chatSession;
  ui::TableView* m_chatTable = nullptr;
  ui::Button* m_sendBtn = nullptr;
  UIPlaceHolderTextView* m_input = nullptr;
  ui::View* m_bottomWrapper = nullptr;
  ui::View* m_topLine = nullptr;
  ui::TapGestureRecognizer* m_tapGesture = nullptr;
  QPointer<ZQMsgChatBubbleCell> m_showMenuCell;
  bool m_footerExhausted = false;
  // The limit notice on screen, and whether the user has had it since the text last
  // changed within the limit: refused keys after it bring no new one.
  QPointer<ui::View> m_limitAlert;
  bool m_limitNoticed = false;
  double m_barInset = 0;  // the part of the table's bottom inset that the input bar takes
};

}  // namespace zq

Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQChatSession>)
