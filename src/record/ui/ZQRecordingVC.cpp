#include "record/ui/ZQRecordingVC.h"

namespace zq {

ZQRecordingVC::ZQRecordingVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("录音"));
  setNotBuiltYet(true);
}

}  // namespace zq
