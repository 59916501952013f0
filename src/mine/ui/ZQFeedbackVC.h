#pragma once
// The problem report on a book (type 1) or a programme (type 2): a reason from the fixed
// list, the whole item or one chapter (filled from the play history when the item was
// listened to), and an optional text of at most 200 characters, sent to the service.
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QVariant>
#include <memory>

namespace zq::ui {
class TextView;
}

namespace zq {

class ZQBaseModel;
class ZQFeedbackSectionCell;
class ZQPlaceholderTextView;
class ZQQuestion;
struct Notification;

class ZQFeedbackVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kMaxContentLength = 200;

  explicit ZQFeedbackVC(QObject* parent = nullptr);
  ~ZQFeedbackVC() override;

  qint64 type() const { return m_type; }
  void setType(qint64 type) { m_type = type; }
  const std::shared_ptr<ZQBaseModel>& data() const { return m_data; }
  void setData(std::shared_ptr<ZQBaseModel> data) { m_data = std::move(data); }
  void setTrackingParams(const QVariant& params);
  QVariant trackingParams();

  const std::shared_ptr<ZQQuestion>& curSelectQuestion() const { return m_curSelectQuestion; }
  // Stores the reason and shows it in its row.
  void setCurSelectQuestion(std::shared_ptr<ZQQuestion> question);
  ZQFeedbackSectionCell* sectionCell() const { return m_sectionCell; }
  ZQPlaceholderTextView* placeholderTextView() const { return m_textView; }
  ui::TextView* textView() const;
  ui::TableView* tableView() const { return m_table; }
  ui::Button* feedbackButton() const { return m_feedbackButton; }
  bool isSendingFeedback() const { return m_sendingFeedback; }

  // The chapter of the item's newest play-history record (among the last 50), if any.
  std::optional<QString> loadListenRecording() const;
  // The id of the reported item: the book's for type 1, the programme's otherwise.
  qint64 entityId() const;

  void viewDidLoad() override;
  void feedbackBtnClick();
  void handleKeyboardFrameChange(const Notification& notification);

  int numberOfRowsInSection(ui::TableView*, int) override { return 8; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  bool shouldHighlightRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView*) override;

 private:
  void initNavbar();
  void initTableView();
  void openQuestionList();
  void showAlert(const QString& message);

  qint64 m_type = 0;
  std::shared_ptr<ZQBaseModel> m_data;
  std::shared_ptr<ZQQuestion> m_curSelectQuestion;
  ZQFeedbackSectionCell* m_sectionCell = nullptr;
  ZQPlaceholderTextView* m_textView = nullptr;
  ui::TableView* m_table = nullptr;
  ui::Button* m_feedbackButton = nullptr;
  bool m_sendingFeedback = false;
};

}  // namespace zq
