#include "platform/media/qt/OutputStallWatch.h"

namespace zq {

OutputStallWatch::Verdict OutputStallWatch::check(qint64 positionMs, qint64 nowMs) {
  if (!m_checked || positionMs != m_position) {
    // A stream that plays on after a restart has been mended by it.
    if (m_checked && positionMs > m_position) m_restarts = 0;
    m_checked = true;
    m_position = positionMs;
    m_stillSince = nowMs;
    return Verdict::Moving;
  }
  if (nowMs - m_stillSince < kStallMs) return Verdict::Still;
  if (m_restarts >= kMaxRestarts) return Verdict::GiveUp;
  ++m_restarts;
  ++m_position;
  m_stillSince = nowMs;
  return Verdict::Restart;
}

}  // namespace zq
