#pragma once
// A text page of the reading screen: exactly one of the loading view (0), the text (1),
// the buy view (2) and the error view (3) shows. A paid chapter the reader has not bought
// shows the buy view (its free preview, price and balances); its button goes to the
// delegate with the page's position.
#include <functional>

#include "platform/ui/IndexPath.h"

#include "reader/reading/ui/ZQRReadPageVC.h"

namespace zq::ui {
class Label;
class ImageView;
}  // namespace zq::ui

namespace zq {

class CTDisplayView;
class ZQRLoadingView;
class ZQRReaderBuyCell;

class ZQRReadTextDisplayVCDelegate {
 public:
  virtual ~ZQRReadTextDisplayVCDelegate() = default;
  // The buy view's button: row the page number, section the chapter index, and whether
  // the balances cover the price (or nobody is logged in).
  virtual void clickBuyButton(const ui::IndexPath& indexPath, bool balanceEnough) = 0;
};

class ZQRReadTextDisplayVC : public ZQRReadPageVC {
  Q_OBJECT
 public:
  enum SubviewType { Loading = 0, Text = 1, Buy = 2, Error = 3 };
  using ZQRReadPageVC::ZQRReadPageVC;

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void setupData(std::shared_ptr<ZQRPageDataHolder> data) override;
  void setupAppearance() override;
  void showSubviewByType(int type);
  int shownType() const { return m_shown; }

  CTDisplayView* displayView() const { return m_display; }
  ui::Label* errorLabel() const { return m_errorLabel; }
  ZQRReaderBuyCell* buyView() const { return m_buyView; }
  ZQRReadTextDisplayVCDelegate* delegate() const { return m_delegate; }
  void setDelegate(ZQRReadTextDisplayVCDelegate* delegate) { m_delegate = delegate; }
  void clickBuyButton();

 private:
  ZQRReadTextDisplayVCDelegate* m_delegate = nullptr;
  ZQRReaderBuyCell* m_buyView = nullptr;
  CTDisplayView* m_display = nullptr;
  ZQRLoadingView* m_loading = nullptr;
  ui::View* m_errorView = nullptr;
  ui::ImageView* m_errorIcon = nullptr;
  ui::Label* m_errorLabel = nullptr;
  ui::Label* m_chapterLabel = nullptr;
  int m_shown = -1;
};

}  // namespace zq
