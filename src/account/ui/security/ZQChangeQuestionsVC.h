#pragma once
// The first step of changing the security questions, "修改密保": the account's current two
// questions (read-only, from the service) with an answer field each. Right answers open
// the question setting screen, which saves the new questions.
#include "account/ui/security/ZQPasswordProtectSectionView.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>
#include <QStringList>
#include <optional>

namespace zq {

class ZQChangeQuestionsVC : public ZQBaseVC,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ZQPasswordProtectSectionViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kLift = 44;
  static constexpr double kMoveDuration = 0.4;

  explicit ZQChangeQuestionsVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  ui::TableView* tableView();

  const QStringList& defaultSectionTitles() const { return m_sectionTitles; }
  const std::optional<QString>& questionOne() const { return m_questionOne; }
  const std::optional<QString>& questionTwo() const { return m_questionTwo; }
  const std::optional<QString>& lastAnswerOne() const { return m_lastAnswerOne; }
  const std::optional<QString>& lastAnswerTwo() const { return m_lastAnswerTwo; }
  ZQPasswordProtectSectionView* firstRespSectionView() const { return m_firstRespSectionView; }
  ZQPasswordProtectSectionView* lastSectionView() const { return m_lastSectionView; }
  // The header of `section` as last built.
  ZQPasswordProtectSectionView* headerForSection(int section) const;

  void getPasswordProtectQuestion();
  void didClickRightButtnItem();

  void openAndCloseSection(ZQPasswordProtectSectionView*) override {}
  void didEndEditTextFieldinSection(ZQPasswordProtectSectionView* view) override;
  void didBeginEditTextFieldinSection(ZQPasswordProtectSectionView* view) override;

  int numberOfSectionsInTableView(ui::TableView*) override { return int(m_sectionTitles.size()); }
  int numberOfRowsInSection(ui::TableView*, int) override { return 0; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView*, int) override { return 55; }
  double heightForFooterInSection(ui::TableView*, int section) override { return section == 1 ? 10 : 0; }
  ui::View* viewForHeaderInSection(ui::TableView* table, int section) override;
  ui::View* viewForFooterInSection(ui::TableView* table, int section) override;

 private:
  // Gives the first answer the keyboard once the list has made its headers.
  void focusFirstAnswer();
  void moveTable(double dy);
  QStringList m_sectionTitles;
  std::optional<QString> m_questionOne, m_questionTwo, m_lastAnswerOne, m_lastAnswerTwo;
  QPointer<ZQPasswordProtectSectionView> m_lastSectionView, m_firstRespSectionView;
  QPointer<ZQPasswordProtectSectionView> m_headers[4];
  ui::TableView* m_tableView = nullptr;
};

}  // namespace zq
