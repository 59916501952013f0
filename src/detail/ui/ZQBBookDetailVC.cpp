#include "detail/ui/ZQBBookDetailVC.h"

#include "models/ZQBookDetail.h"
#include "models/ZQSection.h"

namespace zq {

ZQBBookDetailVC::ZQBBookDetailVC(std::shared_ptr<ZQBookDetail> detail, qint64 sectionListType,
                                 std::shared_ptr<ZQSection> playSection, QObject* parent)
    : ZQBaseVC(parent),
      m_book(detail),
      m_detail(std::move(detail)),
      m_listType(sectionListType),
      m_section(std::move(playSection)) {}

ZQBBookDetailVC::ZQBBookDetailVC(std::shared_ptr<ZQBook> book, QObject* parent)
    : ZQBaseVC(parent), m_book(std::move(book)), m_detail(ZQBookDetail::initWithBook(m_book.get())) {}

bool ZQBBookDetailVC::isSameVC(ui::ViewController* other) const {
  if (other == this) return true;
  const auto* book = dynamic_cast<const ZQBBookDetailVC*>(other);
  return book && m_detail && book->m_detail && book->m_detail->bId == m_detail->bId;
}

}  // namespace zq
