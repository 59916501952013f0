#include "detail/ui/ZQLProgrammeDetailVC.h"

#include "models/ZQProgramme.h"

namespace zq {

ZQLProgrammeDetailVC::ZQLProgrammeDetailVC(std::shared_ptr<ZQProgramme> programme, QObject* parent)
    : ZQBaseVC(parent), m_programme(std::move(programme)) {}

bool ZQLProgrammeDetailVC::isSameVC(ui::ViewController* other) const {
  if (other == this) return true;
  const auto* programme = dynamic_cast<const ZQLProgrammeDetailVC*>(other);
  return programme && m_programme && programme->m_programme && programme->m_programme->pId == m_programme->pId;
}

}  // namespace zq
