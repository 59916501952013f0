#pragma once
// "推荐收听": a member recommends a book or programme of their listening history to a
// group with a reason of 2 to 168 characters, optionally shared to Weibo. With nothing
// picked the reason can go out as a plain text post instead. The empty card opens a
// further picker; the reason typed so far travels to the next composer through the
// saved reason, one text for every group. A success returns to the group screen,
// however many pickers and composers lie above it.
#include <QJsonObject>
#include <memory>

#include "platform/ui/TextView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/groups/ZQLGComposerEditor.h"

namespace zq::ui {
class Label;
}  // namespace zq::ui

namespace zq {

class ZQLGRecommendSelectView;
class ZQPlayHistory;
class ZQRequest;
class ZQShareBar;

inline constexpr const char* kLGRecommendReasonCacheKey = "LGRecommendListendReasonCache";
inline constexpr const char* kPostRecommendTopicDoneNotification = "postRecommendTopicDone";

class ZQLGRecommendPostVC : public ZQBaseVC, public ui::TextViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kMaxLength = 168;
  static constexpr int kMinLength = 2;

  explicit ZQLGRecommendPostVC(QObject* parent = nullptr);

  qint64 curGroupId() const { return m_curGroupId; }
  void setCurGroupId(qint64 groupId) { m_curGroupId = groupId; }
  const std::shared_ptr<ZQPlayHistory>& playHistory() const { return m_playHistory; }
  void setPlayHistory(const std::shared_ptr<ZQPlayHistory>& history);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // ---- actions ----
  void onRightBarButtonItem();
  void reslectGesture();
  void hideKeyBoard();
  void sinaShareButtonClick();
  void qqShareButtonClick();
  void shareToThirdPartyWithContentID(qint64 contentId);
  void resetLastTopic();
  void backToLGMainPage();

  // ---- the reason's delegate (through the share bar) ----
  void textViewDidChange(ui::TextView* textView) override;
  void textViewDidReachMaxLength(ui::TextView* textView) override;
  bool textViewShouldChangeText(ui::TextView* textView, int start, int length, const QString& replacement) override;

  // ---- readable state ----
  bool finished() const { return m_finished; }
  ui::TextView* textView() const { return m_textView; }
  ui::Label* lengthLabel() const { return m_lengthLabel; }
  ui::Label* placeholderLabel() const { return m_placeholderLabel; }
  ZQLGRecommendSelectView* selectView() const { return m_selectView; }
  ZQShareBar* shareBar() const { return m_shareBar; }

 private:
  void setupNavBar();
  void setupUI();
  void restoreReason();
  void askToDelete();
  void publishRecommendation();
  void publishTextOnly();
  void startPublish(const std::shared_ptr<ZQRequest>& api, bool recommendation);

  qint64 m_curGroupId = 0;
  bool m_finished = false;
  std::shared_ptr<ZQPlayHistory> m_playHistory;
  ZQLGComposerEditor m_editor;
  ui::TextView* m_textView = nullptr;
  ui::Label* m_lengthLabel = nullptr;
  ui::Label* m_placeholderLabel = nullptr;
  ZQLGRecommendSelectView* m_selectView = nullptr;
  ZQShareBar* m_shareBar = nullptr;
};

}  // namespace zq
