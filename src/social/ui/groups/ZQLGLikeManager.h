#pragma once
// Sends the like and withdraw requests of group posts for every screen with a post's like
// button: one request at a time in the whole app (a tap meanwhile gets "正在处理，请稍后"),
// the failure tip shown here, the outcome told to the caller, which updates its button and
// counts. It keeps no like state. Main thread.
#include "API/ZQError.h"

#include <functional>
#include <memory>

namespace zq {

class ZQListenerGroupDynamic;

class ZQLGLikeManager {
 public:
  using Completion = std::function<void(const ZQErrorPtr& error)>;
  static ZQLGLikeManager& shareManager();

  // like YES likes, NO withdraws. Refused while another request runs (the completion is
  // not called); otherwise the completion gets nothing on success, the error on failure.
  void handleLikeActionWithLike(bool like, const std::shared_ptr<ZQListenerGroupDynamic>& topic,
                                Completion completion);
  void addLikeWithTopic(const std::shared_ptr<ZQListenerGroupDynamic>& topic, Completion completion);
  void cancelLikeWithTopic(const std::shared_ptr<ZQListenerGroupDynamic>& topic, Completion completion);

  bool isFinished() const { return m_finished; }
  void setFinished(bool finished) { m_finished = finished; }

 private:
  ZQLGLikeManager() = default;
  void send(const std::shared_ptr<ZQListenerGroupDynamic>& topic, int opType, Completion completion);
  bool m_finished = true;
};

}  // namespace zq
