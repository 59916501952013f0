#pragma once
// The answer to one comment: "回复<name>" with a back item and "发送", and a white box of
// 168 points for the text with a counter of the characters used. Sending checks the
// text, posts it as a reply (5 stars) and, once the service has taken it, tells every
// comment section and goes back. While a reply is on its way a second "发送" is ignored.
// Opened by a comment section (with the entity's ids) or by a comment notice (with one
// record, which then decides the entity).
#include "platform/ui/TextView.h"
#include "screen/ui/ZQBaseVC.h"

#include <memory>
#include <optional>

namespace zq::ui {
class Label;
}

namespace zq {

class ZQBookDetail;
class ZQComment;
class ZQDynamic;
class ZQListenCollectionDetail;
class ZQListenerGroupDynamic;
class ZQProgramme;

// A screen that presents the reply screen and dismisses it when asked.
class DismissDelegate {
 public:
  virtual ~DismissDelegate() = default;
  virtual void zqReplyVCDismiss() = 0;
};

class ZQReplyCommentVC : public ZQBaseVC, public ui::TextViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kReplyMaxLength = 168;
  static constexpr double kBoxHeight = 168;

  explicit ZQReplyCommentVC(QObject* parent = nullptr);

  // Built on first use.
  ui::TextView* textView();
  ui::Label* lengthLabel() const { return m_lengthLabel; }
  const std::shared_ptr<ZQComment>& replyComment() const { return m_replyComment; }
  void setReplyComment(std::shared_ptr<ZQComment> comment) { m_replyComment = std::move(comment); }
  qint64 entityId() const { return m_entityId; }
  void setEntityId(qint64 id) { m_entityId = id; }
  qint64 entityType() const { return m_entityType; }
  void setEntityType(qint64 type) { m_entityType = type; }
  std::optional<qint64> subEntityId() const { return m_subEntityId; }
  void setSubEntityId(std::optional<qint64> id) { m_subEntityId = id; }
  // Any of these set decides the entity at send time, the first in this order.
  void setCurBook(std::shared_ptr<ZQBookDetail> book) { m_curBook = std::move(book); }
  void setCurProgramme(std::shared_ptr<ZQProgramme> programme) { m_curProgramme = std::move(programme); }
  void setCurDynamic(std::shared_ptr<ZQDynamic> dynamic) { m_curDynamic = std::move(dynamic); }
  void setCurLGDynamic(std::shared_ptr<ZQListenerGroupDynamic> post) { m_curLGDynamic = std::move(post); }
  void setCurListenCollection(std::shared_ptr<ZQListenCollectionDetail> detail) {
    m_curListenCollection = std::move(detail);
  }
  // Whether a reply is on its way.
  bool isSending() const { return m_sending; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  void textViewDidChange(ui::TextView* textView) override;
  void textViewDidReachMaxLength(ui::TextView* box) override;
  void textViewDidEndEditing(ui::TextView*) override {}

  void didBackBarButonItem();
  void didRightBarButtonItem();

  // What a text is refused for before sending, in the order checked; nothing when it
  // passes. `replyId` is the answered comment's id.
  static std::optional<QString> refusalOfReply(const QString& text, qint64 replyId);
  // "<used>/168".
  static QString counterText(const QString& text);

 private:
  // The first record set overrides the entity.
  void takeEntityFromRecord();

  ui::TextView* m_textView = nullptr;
  ui::Label* m_lengthLabel = nullptr;
  std::shared_ptr<ZQComment> m_replyComment;
  qint64 m_entityId = 0;
  qint64 m_entityType = 0;
  std::optional<qint64> m_subEntityId;
  std::shared_ptr<ZQBookDetail> m_curBook;
  std::shared_ptr<ZQProgramme> m_curProgramme;
  std::shared_ptr<ZQDynamic> m_curDynamic;
  std::shared_ptr<ZQListenerGroupDynamic> m_curLGDynamic;
  std::shared_ptr<ZQListenCollectionDetail> m_curListenCollection;
  bool m_sending = false;
};

}  // namespace zq
