#pragma once
// Client-side fan-out: a batch runs requests side by side and reports once; a chain runs
// them one after another, each step able to append the next.
#include <functional>
#include <memory>
#include <vector>

#include "platform/net/HttpClient.h"

namespace zq {

class RequestBatch : public std::enable_shared_from_this<RequestBatch> {
 public:
  using Completion = std::function<void(const std::vector<std::shared_ptr<HttpOperation>>& failed)>;

  // Starts every request on `client`; `completion` runs once after all have finished,
  // with the failed operations in the order the requests were given.
  static std::shared_ptr<RequestBatch> start(HttpClient& client, std::vector<HttpRequest> requests,
                                             Completion completion);
  const std::vector<std::shared_ptr<HttpOperation>>& operations() const { return m_operations; }
  void cancel();

 private:
  void finishedOne();
  std::vector<std::shared_ptr<HttpOperation>> m_operations;
  Completion m_completion;
  size_t m_remaining = 0;
};

class RequestChain : public std::enable_shared_from_this<RequestChain> {
 public:
  // A step's verdict after its request ended.
  enum class Next { Continue, Stop };
  // Called after each step with the chain (to append more) and the finished operation.
  // On failure the chain stops unless the step answers Continue.
  using StepHandler = std::function<Next(RequestChain& chain, const HttpOperation& op)>;
  using Completion = std::function<void(bool allSucceeded, const std::vector<std::shared_ptr<HttpOperation>>& done)>;

  explicit RequestChain(HttpClient& client) : m_client(client) {}
  void append(HttpRequest request, StepHandler handler = nullptr);
  // Runs the steps in order; `completion` runs after the last step or at the stop.
  void run(Completion completion);
  void cancel();

 private:
  void runNext();
  void finish();
  struct Step {
    HttpRequest request;
    StepHandler handler;
  };
  HttpClient& m_client;
  std::vector<Step> m_steps;
  size_t m_next = 0;
  bool m_allSucceeded = true;
  bool m_finished = false;
  std::vector<std::shared_ptr<HttpOperation>> m_done;
  std::shared_ptr<HttpOperation> m_current;
  Completion m_completion;
};

}  // namespace zq
