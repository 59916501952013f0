#pragma once
// The quick membership sheet: a bottom sheet with one month button per membership
// package ("ios_freeAdvert", longest first), the amount of the selected one (the list
// price struck through for packages over 30 days), a pay button that buys it through the
// in-app purchase service, and in most situations a strip of the membership's rights.
//
// Pay situations: see ZQQuickVipPayType.
// Hosting: the sheet's view goes straight onto a full-screen dimming overlay
// (show() does it); the overlay owns the sheet until dismiss() removes it, so openers
// keep only a guarded pointer.
#include <QList>
#include <QPointer>

#include "models/ZQStrategy.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq::ui {
class Button;
class Label;
class ScrollView;
}  // namespace zq::ui

namespace zq {

// Why the sheet opens (its pay type); the texts, the height and the rights strip follow it.
enum ZQQuickVipPayType : qint64 {
  ZQQuickVipRenew = 0,    // renew the membership
  ZQQuickVipOpen = 1,     // open a membership
  ZQQuickVipTrial = 2,    // the VIP trial of a new book
  ZQQuickVipChapter = 3,  // a VIP chapter
};

class ZQQuickVipPayVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQQuickVipPayVC(qint64 payType, QObject* parent = nullptr);
  ZQQuickVipPayVC(qint64 payType, qint64 defaultProductIndex, QObject* parent = nullptr);

  // Opens a new sheet on a new overlay (touches outside it close it); null for a pay
  // situation other than 0 to 3.
  static QPointer<ZQQuickVipPayVC> show(qint64 payType, qint64 defaultProductIndex = 0);

  qint64 curPayType() const { return m_curPayType; }
  qint64 monthSelectedIndex() const { return m_monthSelectedIndex; }
  double quickVipPayVCHeight() const { return m_quickVipPayVCHeight; }
  double payPromptLabelHeight() const { return m_payPromptLabelHeight; }
  // The packages, longest first; read on first use and kept.
  const ZQList<ZQStrategy>& vipProducts();
  const QList<ui::Button*>& monthBtns();
  // The standard monthly price: the last "ios_freeAdvert_standard" value, 0 without one.
  qint64 standardMonthPrice() const;

  ui::Label* payTypeTitleL() const { return m_payTypeTitleL; }
  ui::Label* payTypeDesL() const { return m_payTypeDesL; }
  ui::Label* payMonthTitleL() const { return m_payMonthTitleL; }
  ui::Label* payMoneyDesL() const { return m_payMoneyDesL; }
  // Shown in place of the month buttons when there is no package; null otherwise.
  ui::Label* noPackageL() const { return m_noPackageL; }
  ui::Button* payBtn() const { return m_payBtn; }
  ui::View* separateLine(int i) const { return i == 1 ? m_separateLine_1 : i == 2 ? m_separateLine_2 : m_separateLine_3; }
  ui::Label* vipRightsTitleL() const { return m_vipRightsTitleL; }
  ui::ScrollView* vipRightsShowV();

  void viewDidLoad() override;
  void monthBtnTouch(ui::Button* button);
  void payBtnTouch();
  // Slides the sheet down and removes the overlay hosting it.
  void dismiss();

 private:
  bool showsRights() const;
  void layoutElements();

  qint64 m_curPayType = 0;
  qint64 m_monthSelectedIndex = 0;
  double m_quickVipPayVCHeight = 0;
  double m_payPromptLabelHeight = 0;
  std::optional<ZQList<ZQStrategy>> m_vipProducts;
  std::optional<QList<ui::Button*>> m_monthBtns;
  ui::Label* m_payTypeTitleL = nullptr;
  ui::Label* m_payTypeDesL = nullptr;
  ui::Label* m_payMonthTitleL = nullptr;
  ui::Label* m_payMoneyDesL = nullptr;
  ui::Label* m_noPackageL = nullptr;
  ui::Button* m_payBtn = nullptr;
  ui::View* m_separateLine_1 = nullptr;
  ui::View* m_separateLine_2 = nullptr;
  ui::View* m_separateLine_3 = nullptr;
  ui::Label* m_vipRightsTitleL = nullptr;
  ui::ScrollView* m_vipRightsShowV = nullptr;
  bool m_dismissing = false;
};

}  // namespace zq
