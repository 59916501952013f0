#pragma once
// The book detail screen. Holds what other screens hand it before it shows: the book,
// the chapter-list mode (0 online, 1 downloaded), the section to show, the area shown
// first (1 is the chapter list) and whether the full-screen player was opened over it.
#include "account/CheckAccountLogin.h"
#include "app/ui/ZQBaseVC.h"

#include <memory>

namespace zq {

class ZQBook;
class ZQBookDetail;
class ZQSection;

class ZQBBookDetailVC : public ZQBaseVC, public ZQDidPresentAware, public ZQViewControllerEqualbeProtocol {
  Q_OBJECT
 public:
  ZQBBookDetailVC(std::shared_ptr<ZQBookDetail> detail, qint64 sectionListType, std::shared_ptr<ZQSection> playSection,
                  QObject* parent = nullptr);
  // A book known by id, name and cover only; the screen loads the rest itself.
  explicit ZQBBookDetailVC(std::shared_ptr<ZQBook> book, QObject* parent = nullptr);

  // The book the screen was made with (the detail's own book when made from a detail).
  std::shared_ptr<ZQBook> book() const { return m_book; }

  std::shared_ptr<ZQBookDetail> bookDetail() const { return m_detail; }
  qint64 sectionListType() const { return m_listType; }
  std::shared_ptr<ZQSection> playSection() const { return m_section; }
  int viewIndex() const { return m_viewIndex; }
  void setViewIndex(int index) { m_viewIndex = index; }
  bool didPresentVC() const { return m_didPresent; }
  void setDidPresentVC(bool didPresent) override { m_didPresent = didPresent; }
  bool isSameVC(ui::ViewController* other) const override;

 private:
  std::shared_ptr<ZQBook> m_book;
  std::shared_ptr<ZQBookDetail> m_detail;
  qint64 m_listType = 0;
  std::shared_ptr<ZQSection> m_section;
  int m_viewIndex = 0;
  bool m_didPresent = false;
};

}  // namespace zq
