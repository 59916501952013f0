#pragma once
// The row of one comment in every comment section: the author's round avatar (with the V
// mark), the nick name (with the member mark), the relative time, the like button with
// its count, and the text, which starts with a grey "@name " when the comment answers
// another user (an invisible button over that prefix opens that user). A tap on the like
// area likes or takes back the like at once, tells the other live rows showing the same
// comment, and — should the service refuse it — puts the comment and those rows back.
// Texts and names are shown as plain text. The displayed text and the height are class
// functions, so that a host sizes rows from the comment alone.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

#include <QFont>
#include <QPointer>
#include <functional>
#include <memory>

namespace zq::ui {
class Button;
class Control;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQComment;
struct Notification;

// Posted by a row whose like state changed, the row as object; user info "commentId"
// (the comment's id) and "isLike" (the state after the change). A refused like is put
// back with the same notice, without an object.
inline constexpr const char* kCommentListCellLikeNotification = "kCommentListCellLikeNotification";

class ZQCommentListCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  using TouchBlock = std::function<void(const std::shared_ptr<ZQComment>& comment)>;
  explicit ZQCommentListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                             QObject* parent = nullptr);

  // "@<reply name> <text>" for a reply, else the text; "" without a text; "该评论已删除"
  // for a comment of id 0.
  static QString formatContentWithComment(const std::shared_ptr<ZQComment>& comment);
  // 60.5 + the text's height at the screen's width − 71 in the 14-point font + 10 + one
  // device pixel, unrounded. A text of one line is sized without line spacing; a longer
  // one (or one holding "\n") with 5 points (3 on the 3.5-inch class).
  static double heightWithCommentData(const std::shared_ptr<ZQComment>& comment);
  // The line spacing the row draws its text with: 3 on the 3.5-inch class, else 5.
  static double contentLineSpacing();

  // Shows a comment; null changes nothing.
  void setupCommentData(const std::shared_ptr<ZQComment>& comment);
  const std::shared_ptr<ZQComment>& oneComment() const { return m_oneComment; }

  // An empty block is ignored and the earlier one stays.
  void setHeadTouchBlock(TouchBlock block);
  void setAtAnnouncerTouchBlock(TouchBlock block);
  // The screen the like's login check presents from.
  ui::ViewController* jumpVC() const { return m_jumpVC; }
  void setJumpVC(ui::ViewController* screen) { m_jumpVC = screen; }

  bool fullBottomLine() const { return m_fullBottomLine; }
  void setFullBottomLine(bool full);
  bool clearStyle() const { return m_clearStyle; }
  void setClearStyle(bool clear);

  ui::ImageView* picture() const { return m_picture; }
  ui::ImageView* verifyIcon() const { return m_verifyIcon; }
  ui::ImageView* memberIcon() const { return m_memberIcon; }
  ui::Label* userNameLabel() const { return m_userNameLabel; }
  ui::Label* timeLabel() const { return m_timeLabel; }
  ui::Label* contentLabel() const { return m_contentLabel; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ui::Button* atAnnouncerBtn() const { return m_atAnnouncerBtn; }
  ui::Button* likeButton() const { return m_likeButton; }
  ui::Label* likeCountLabel() const { return m_likeCountLabel; }
  // The clear 51 × 51 target over the like button.
  ui::Control* likeTapArea() const { return m_likeTapArea; }

  void headTouch();
  void atAnnouncerBtnTouch();
  void likeButtonClicked();
  void handleLikeNotification(const Notification& notification);
  void addAnimation();

  void layoutSubviews() override;

 private:
  void applyContentText();
  void sendLike();
  // Shows `liked` and the comment's count as a plain number, with the animation.
  void showLikeChange(bool liked);

  bool m_fullBottomLine = false;
  bool m_clearStyle = false;
  QFont m_font14;
  QFont m_font10;
  std::shared_ptr<ZQComment> m_oneComment;
  TouchBlock m_touchBlock;
  TouchBlock m_atTouchBlock;
  QPointer<ui::ViewController> m_jumpVC;
  double m_atWidth = 60;
  ui::ImageView* m_picture = nullptr;
  ui::ImageView* m_verifyIcon = nullptr;
  ui::ImageView* m_memberIcon = nullptr;
  ui::View* m_nameBlock = nullptr;
  ui::Label* m_userNameLabel = nullptr;
  ui::Label* m_timeLabel = nullptr;
  ui::Label* m_contentLabel = nullptr;
  ui::View* m_bottomLine = nullptr;
  ui::Button* m_atAnnouncerBtn = nullptr;
  ui::Button* m_likeButton = nullptr;
  ui::Label* m_likeCountLabel = nullptr;
  ui::Control* m_likeTapArea = nullptr;
};

}  // namespace zq
