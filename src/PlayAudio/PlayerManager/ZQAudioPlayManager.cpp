#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"

namespace zq {}  // namespace zq
