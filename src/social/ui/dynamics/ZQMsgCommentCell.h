#pragma once
// The row of a dynamic: the author's avatar and name with their marks, the time and what
// the author did, the author's own text, the book or programme in a box (or a placeholder
// when it no longer exists), and below them the comment count, a delete button and a line
// the host may show. Type 0 is the feed's style, 2 the head of a dynamic's detail (the
// whole text, no comment count), 3 the personal centre's style.
//
// Type 1 is a comment notice of My messages: who commented on one of the user's items or
// replied to the user's comment, when and on what (the time and action line), what they
// wrote, and what it was about — the item's box, a one-line quote of the user's own text,
// or the placeholder when the item or the replied comment is gone; an unread dot and a
// reply button.
#include "widgets/ui/rows/ZQBaseLineCell.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQCommentNotice;
class ZQDynamic;
class ZQMsgCommentCell;

// Each call is made only by a delegate that overrides it.
class ZQMsgCommentCellDelegate {
 public:
  virtual ~ZQMsgCommentCellDelegate() = default;
  virtual void didTouchReplyButtonOfCell(ZQMsgCommentCell*) {}
  virtual void didClickEntityCoverInCell(ZQMsgCommentCell*) {}
  virtual void didClickDeleteButtonWithCell(ZQMsgCommentCell*) {}
  virtual void didClickWholeEntityViewInCell(ZQMsgCommentCell*) {}
};

class ZQMsgCommentCell : public ZQBaseLineCell {
  Q_OBJECT
 public:
  enum CellType { DynamicFeed = 0, NoticeMode = 1, DynamicDetailHead = 2, DynamicPersonalCentre = 3 };
  using HeadTouchBlock = std::function<void(const std::shared_ptr<ZQDynamic>& dynamic)>;
  // A notice row's avatar and nick-name taps.
  using NoticeHeadTouchBlock = std::function<void(const std::shared_ptr<ZQCommentNotice>& notice)>;
  static constexpr const char* kNoticeReuseIdentifier = "commentCell";
  static constexpr double kNoticeBaseHeight = 150;
  static constexpr double kQuoteSaving = 15;
  static constexpr double kMinMessageHeight = 40;
  static constexpr double kQuoteHeight = 45;
  static constexpr double kTextTop = 56;
  static constexpr double kTextLeft = 60;
  static constexpr double kBoxHeight = 60;

  explicit ZQMsgCommentCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                            QObject* parent = nullptr);

  qint64 cellType() const { return m_cellType; }
  void setCellType(qint64 type);
  void setDelegate(ZQMsgCommentCellDelegate* delegate, QObject* owner) {
    m_delegate = delegate;
    m_delegateOwner = owner;
  }
  void setHeadTouchBlock(HeadTouchBlock block) { m_headTouchBlock = std::move(block); }
  // What an avatar or nick-name tap does.
  void headTouch() { touchHead(); }
  void setCellDataWithDynamic(const std::shared_ptr<ZQDynamic>& dynamic);
  const std::shared_ptr<ZQDynamic>& dynamic() const { return m_dynamic; }

  // ---- notice mode (type 1) ----
  // A null block keeps the stored one.
  void setNoticeHeadTouchBlock(NoticeHeadTouchBlock block);
  const std::shared_ptr<ZQCommentNotice>& comment() const { return m_comment; }
  void setComment(const std::shared_ptr<ZQCommentNotice>& notice);
  // The text as a notice row shows it: white space and line breaks trimmed at both ends,
  // then every "\n" removed.
  static QString cleanedText(const QString& text);
  // Its height in the system font of 15 wrapped at (screen width − 24).
  static double measuredTextHeight(const QString& cleaned);
  // 150, the message (at least 40) when it has text, 15 less with the quote line.
  static double heightForNotice(const ZQCommentNotice& notice);
  static bool showsQuote(const ZQCommentNotice& notice);
  ui::View* badge() const { return m_badge; }
  ui::Label* pCommentLabel() const { return m_pCommentLabel; }

  // The author's text as this row lays it out for `width` (the row's width).
  static QRectF textFrameForDynamic(const ZQDynamic& dynamic, double width, qint64 cellType);

  ui::ImageView* avatar() const { return m_avatar; }
  ui::Label* nickNameLabel() const { return m_nickName; }
  ui::Label* timeLabel() const { return m_time; }
  ui::Label* contentLabel() const { return m_content; }
  ui::ImageView* verifyIcon() const { return m_verifyIcon; }
  ui::ImageView* memberIcon() const { return m_memberIcon; }
  ui::View* entityView() const { return m_entityView; }
  ui::ImageView* entityCover() const { return m_entityCover; }
  ui::Label* entityName() const { return m_entityName; }
  ui::Label* entityAnnouncer() const { return m_entityAnnouncer; }
  ui::Button* placeholderButton() const { return m_placeholder; }
  ui::Label* commentCountLabel() const { return m_commentCount; }
  ui::Button* replyButton() const { return m_replyButton; }
  ui::Button* deleteButton() const { return m_deleteButton; }
  ui::View* middlieLine() const { return m_middlieLine; }

  void layoutSubviews() override;

 private:
  void touchHead();
  void placeViews();
  void placeNoticeViews();
  void buildNoticeViews();
  void setupCommonDataWithComment(const ZQCommentNotice& notice);
  void handleWithComment(const ZQCommentNotice& notice);
  void handleReplyWithComment(const ZQCommentNotice& notice);
  void showNoEntity(const QString& title);
  void showQuote(const QString& text);

  qint64 m_cellType = DynamicFeed;
  ZQMsgCommentCellDelegate* m_delegate = nullptr;
  QPointer<QObject> m_delegateOwner;
  HeadTouchBlock m_headTouchBlock;
  std::shared_ptr<ZQDynamic> m_dynamic;
  ui::ImageView* m_avatar = nullptr;
  ui::Label* m_nickName = nullptr;
  ui::Label* m_time = nullptr;
  ui::Label* m_content = nullptr;
  ui::ImageView* m_verifyIcon = nullptr;
  ui::ImageView* m_memberIcon = nullptr;
  ui::View* m_entityView = nullptr;
  ui::ImageView* m_entityCover = nullptr;
  ui::Label* m_entityName = nullptr;
  ui::Label* m_entityAnnouncer = nullptr;
  ui::Button* m_placeholder = nullptr;
  ui::Label* m_commentCount = nullptr;
  ui::Button* m_replyButton = nullptr;
  ui::Button* m_deleteButton = nullptr;
  ui::View* m_middlieLine = nullptr;
  // Notice mode.
  NoticeHeadTouchBlock m_noticeHeadTouchBlock;
  std::shared_ptr<ZQCommentNotice> m_comment;
  ui::View* m_badge = nullptr;
  ui::Label* m_pCommentLabel = nullptr;
  ui::View* m_spaceV = nullptr;
  ui::View* m_noticeLine = nullptr;
};

}  // namespace zq
