#pragma once
// The catalogue screen over ZQRChapterListVM: one row per chapter, the chapter being read
// in the reading colour, locked chapters marked, as the store holds them each time the
// screen comes into view; `visible` picks the colours (1 night, 2 the white variant of
// the book detail page, else day).
#include "reader/framework/ui/base/ZQRTableViewController.h"
#include "reader/reading/ui/ZQRChapterListVM.h"

namespace zq {

class ZQRChapterListVC : public ZQRTableViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRChapterListVC";
  explicit ZQRChapterListVC(std::shared_ptr<ZQRChapterListVM> viewModel, QObject* parent = nullptr);
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRChapterListVM> model() const { return viewModelAs<ZQRChapterListVM>(); }

  qint64 visible() const { return m_visible; }
  void setVisible(qint64 visible) { m_visible = visible; }

  void viewDidLoad() override;
  // The rows are read from the store again: chapters bought and the chapter read since the
  // catalogue last showed (it stays under the screens it opens) are marked as they are now.
  void viewWillAppear(bool animated) override;
  ui::TableViewCell* dequeueReusableCellWithIdentifier(ui::TableView* table, const QString& identifier,
                                                       const ui::IndexPath& indexPath) override;
  void configureCell(ui::TableViewCell* cell, const ui::IndexPath& indexPath,
                     const std::shared_ptr<ZQRItemViewModel>& object) override;

 private:
  qint64 m_visible = 0;
};

}  // namespace zq
