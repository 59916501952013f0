#pragma once
// One titled section of the store home: its name, "more" text, icon and recommendation
// type, the view model of its content, and the command its "more" control runs. The
// section is its content's height plus 100 points of title and "more" rows, or 0 when the
// content has none.
#include <QObject>
#include <QString>
#include <memory>

#include "reader/framework/ui/base/ZQRItemViewModel.h"

namespace zq {

class ZQRCommand;
class ZQRViewModel;

class ZQRBookStoreRecommendItemVM : public ZQRItemViewModel {
 public:
  // Keeps `subViewModel` only when it is a reader view model.
  static std::shared_ptr<ZQRBookStoreRecommendItemVM> initWithSubViewModel(const std::shared_ptr<QObject>& subViewModel);

  QString itemName;
  QString moreName;
  QString itemIcon;
  qint64 type = 0;
  const std::shared_ptr<ZQRViewModel>& subViewModel() const { return m_subViewModel; }
  std::shared_ptr<ZQRCommand> didClickMoreButtonCommand;

  double sectionHeight() const;

 private:
  std::shared_ptr<ZQRViewModel> m_subViewModel;
};

}  // namespace zq
