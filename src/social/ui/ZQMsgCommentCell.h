#pragma once
// A comment notice row: who commented or replied (avatar, nick name), when and on what
// (the time and action line), what they wrote, and what it was about — a box with the
// item's cover, title and author line, or a one-line quote of the user's own text, or a
// grey placeholder when the item or the replied comment is gone. Taps on the reply
// button, the box and its cover go to the delegate; taps on the avatar or the nick name
// to the head touch block. Modes 0, 2 and 3 (the dynamics feed, a dynamic's head and a
// personal centre's dynamics) are filled by the dynamics screens; mode 1 by notices.
#include <functional>
#include <memory>
#include <variant>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

namespace zq {

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class ZQCommentNotice;
class ZQDynamic;
class ZQMsgCommentCell;

// Every method is optional: the default does nothing.
class ZQMsgCommentCellDelegate {
 public:
  virtual ~ZQMsgCommentCellDelegate() = default;
  virtual void didTouchReplyButtonOfCell(ZQMsgCommentCell*) {}
  virtual void didClickEntityCoverInCell(ZQMsgCommentCell*) {}
  virtual void didClickDeleteButtonWithCell(ZQMsgCommentCell*) {}
  virtual void didClickWholeEntityViewInCell(ZQMsgCommentCell*) {}
  virtual void didClickNicknameInCell(ZQMsgCommentCell*) {}
};

class ZQMsgCommentCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  enum CellType : qint64 { FeedMode = 0, NoticeMode = 1, DynamicHeadMode = 2, PersonalDynamicsMode = 3 };
  static constexpr const char* kReuseIdentifier = "commentCell";
  static constexpr double kBaseHeight = 150;
  static constexpr double kQuoteSaving = 15;
  static constexpr double kMinMessageHeight = 40;
  static constexpr double kQuoteHeight = 45;

  using HeadItem = std::variant<std::shared_ptr<ZQCommentNotice>, std::shared_ptr<ZQDynamic>>;
  using HeadTouchBlock = std::function<void(const HeadItem& item)>;

  explicit ZQMsgCommentCell(const QString& reuseIdentifier = QString::fromLatin1(kReuseIdentifier),
                            QObject* parent = nullptr);

  qint64 cellType() const { return m_cellType; }
  void setCellType(qint64 type) { m_cellType = type; }
  ZQMsgCommentCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQMsgCommentCellDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }
  // A null block keeps the stored one.
  void setHeadTouchBlock(HeadTouchBlock block);

  const std::shared_ptr<ZQCommentNotice>& comment() const { return m_comment; }
  void setComment(const std::shared_ptr<ZQCommentNotice>& notice);
  const std::shared_ptr<ZQDynamic>& dynamic() const { return m_dynamic; }

  // The text as a row shows it: white space and line breaks trimmed at both ends, then
  // every "\n" removed.
  static QString cleanedText(const QString& text);
  // The size of the cleaned text in the system font of 15, wrapped at (screen width − 24).
  static double measuredTextHeight(const QString& cleaned);
  // The row height of a notice: 150, the message (at least 40) when it has text, 15 less
  // with the quote line.
  static double heightForNotice(const ZQCommentNotice& notice);
  // Whether the quote line takes the place of the entity box.
  static bool showsQuote(const ZQCommentNotice& notice);

  ui::ImageView* avatar() const { return m_avatar; }
  ui::Label* nickName() const { return m_nickName; }
  ui::Label* date() const { return m_date; }
  ui::Label* message() const { return m_message; }
  ui::Button* replyButton() const { return m_replyButton; }
  ui::View* badge() const { return m_badge; }
  ui::View* wrapper() const { return m_wrapper; }
  ui::ImageView* originCover() const { return m_originCover; }
  ui::Label* originTitle() const { return m_originTitle; }
  ui::Label* originAuthor() const { return m_originAuthor; }
  ui::Label* commentLabel() const { return m_commentLabel; }
  ui::View* middlieLine() const { return m_middlieLine; }
  ui::Button* deleteButton() const { return m_deleteButton; }
  ui::Button* noEntityView() const { return m_noEntityView; }
  ui::Label* pCommentLabel() const { return m_pCommentLabel; }

  void onReplyButtonTouch();
  void tapOriginCover();
  void tapOnWholeEntityInfoView();
  void onDeleteButtonTouch();
  void tapNickname();
  void headTouch();

  void layoutSubviews() override;

 private:
  void setupSubViews();
  void setupCommonDataWithComment(const ZQCommentNotice& notice);
  void handleWithComment(const ZQCommentNotice& notice);
  void handleReplyWithComment(const ZQCommentNotice& notice);
  void showNoEntity(const QString& title);
  void showQuote(const QString& text);

  qint64 m_cellType = NoticeMode;
  ui::WeakDelegate<ZQMsgCommentCellDelegate> m_delegate;
  HeadTouchBlock m_touchBlock;
  std::shared_ptr<ZQCommentNotice> m_comment;
  std::shared_ptr<ZQDynamic> m_dynamic;
  ui::ImageView* m_avatar = nullptr;
  ui::Label* m_nickName = nullptr;
  ui::Label* m_date = nullptr;
  ui::Label* m_message = nullptr;
  ui::Button* m_replyButton = nullptr;
  ui::View* m_badge = nullptr;
  ui::View* m_wrapper = nullptr;
  ui::ImageView* m_originCover = nullptr;
  ui::Label* m_originTitle = nullptr;
  ui::Label* m_originAuthor = nullptr;
  ui::View* m_topLine = nullptr;
  ui::View* m_bottomLine = nullptr;
  ui::View* m_spaceV = nullptr;
  ui::Label* m_commentLabel = nullptr;
  ui::View* m_middlieLine = nullptr;
  ui::Button* m_deleteButton = nullptr;
  ui::Button* m_noEntityView = nullptr;
  ui::Label* m_pCommentLabel = nullptr;
};

}  // namespace zq
