#pragma once
// The security question setting screen "设置密保": two questions, each chosen from a fixed
// list (or typed, after "自定义"), and their answers. Values are committed when a field ends
// editing or a list entry is chosen; "确定" checks the committed values and saves them.
// On success the active user is marked as having questions and the screen returns to the
// account security screen when one is on the stack.
#include "account/ui/security/ZQPasswordProtectSectionView.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>
#include <QStringList>

namespace zq {

struct Notification;

class ZQPasswordProtectVC : public ZQBaseVC,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ZQPasswordProtectSectionViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kHeaderHeight = 55;
  static constexpr double kRowHeight = 44;
  // How far the list moves up when the keyboard would cover the field being edited.
  static constexpr double kKeyboardLift = 88;

  explicit ZQPasswordProtectVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  ui::TableView* tableView();

  static const QStringList& defaultCellQuestions();
  const QStringList& defaultSectionTitles() const { return m_sectionTitles; }
  bool questionOneOpen() const { return m_questionOneOpen; }
  bool questionTwoOpen() const { return m_questionTwoOpen; }
  QString lastQuestionOne() const { return m_lastQuestionOne; }
  QString lastQuestionTwo() const { return m_lastQuestionTwo; }
  QString lastAnswerOne() const { return m_lastAnswerOne; }
  QString lastAnswerTwo() const { return m_lastAnswerTwo; }
  ZQPasswordProtectSectionView* sectionViewOne() const { return m_sectionViewOne; }
  ZQPasswordProtectSectionView* sectonViewTwo() const { return m_sectonViewTwo; }
  ZQPasswordProtectSectionView* lastSectionView() const { return m_lastSectionView; }
  double touchHeight() const { return m_touchHeight; }
  QRectF originalFrame() const { return m_originalFrame; }
  // The header of `section` as last built (null before the list built it).
  ZQPasswordProtectSectionView* headerForSection(int section) const;

  void didClickRightBarButtonItem();
  void handleKeyboardWillShow(const Notification& notice);
  void handleKeyboardWillHide(const Notification& notice);
  void handleKeyboardFrameChange(const Notification&) {}

  void openAndCloseSection(ZQPasswordProtectSectionView* view) override;
  void didEndEditTextFieldinSection(ZQPasswordProtectSectionView* view) override;
  void didBeginEditTextFieldinSection(ZQPasswordProtectSectionView* view) override;

  int numberOfSectionsInTableView(ui::TableView*) override { return 4; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  double heightForHeaderInSection(ui::TableView*, int) override { return kHeaderHeight; }
  double heightForFooterInSection(ui::TableView*, int section) override { return section == 1 ? 10 : 0; }
  ui::View* viewForHeaderInSection(ui::TableView* table, int section) override;
  ui::View* viewForFooterInSection(ui::TableView* table, int section) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  void configureCell(ui::TableViewCell* cell, const ui::IndexPath& path);
  void moveList(const QRectF& to, const Notification& notice);
  bool m_questionOneOpen = true;
  bool m_questionTwoOpen = false;
  QString m_lastQuestionOne, m_lastQuestionTwo, m_lastAnswerOne, m_lastAnswerTwo;
  QStringList m_sectionTitles;
  QPointer<ZQPasswordProtectSectionView> m_sectionViewOne, m_sectonViewTwo, m_lastSectionView;
  QPointer<ZQPasswordProtectSectionView> m_answerOneView, m_answerTwoView;
  double m_touchHeight = 0;
  QRectF m_originalFrame;
  ui::TableView* m_tableView = nullptr;
};

}  // namespace zq
