#pragma once
// Opens the detail screen of a book or programme from any screen, directly at its
// chapter or audio list, with the main tab bar hidden.
#include <QtGlobal>
#include <memory>

namespace zq::ui {
class NavigationController;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQBookDetail;
class ZQProgramme;
class ZQProgrammeAudio;
class ZQSection;
class ZQBBookDetailVC;
class ZQLProgrammeDetailVC;

// Each returns the screen it pushed (null without a navigation controller).
ZQLProgrammeDetailVC* pushProgrammeDetailVC(ui::ViewController* vc, std::shared_ptr<ZQProgramme> programme,
                                            std::shared_ptr<ZQProgrammeAudio> autoAudio, qint64 listType,
                                            ui::NavigationController* nav);
ZQBBookDetailVC* pushBookDetailVC(ui::ViewController* vc, std::shared_ptr<ZQBookDetail> detail,
                                  std::shared_ptr<ZQSection> autoAudio, qint64 listType,
                                  ui::NavigationController* nav);

}  // namespace zq
