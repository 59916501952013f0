#pragma once
// The base of a page of the reading screen: which chapter of the windows and which page of
// it the page shows, and the page's data.
#include <memory>

#include "platform/ui/ViewController.h"
#include "reader/reading/ZQRChapterDataHolder.h"

namespace zq {

class ZQRReadPageVC : public ui::ViewController {
  Q_OBJECT
 public:
  using ui::ViewController::ViewController;
  qsizetype chapterIndex() const { return m_chapterIndex; }
  qsizetype pageNumber() const { return m_pageNumber; }
  void setPosition(qsizetype chapterIndex, qsizetype pageNumber) {
    m_chapterIndex = chapterIndex;
    m_pageNumber = pageNumber;
  }
  const std::shared_ptr<ZQRPageDataHolder>& pageData() const { return m_pageData; }
  // Shows `data` (none: the error view).
  virtual void setupData(std::shared_ptr<ZQRPageDataHolder> data) { m_pageData = std::move(data); }
  // Re-applies the reader's colours.
  virtual void setupAppearance() {}

 private:
  qsizetype m_chapterIndex = -1;
  qsizetype m_pageNumber = 0;
  std::shared_ptr<ZQRPageDataHolder> m_pageData;
};

}  // namespace zq
