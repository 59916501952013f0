/*
 * Runs groups of HTTP requests on a client and reports each group's end once. A batch starts
 * everything at once and counts the endings down; a chain starts each step from the end of the one
 * before. The callbacks handed to the client hold a shared pointer to the batch or chain, so the
 * caller need not keep it while requests run.
 */
#include "platform/net/RequestBatch.h"

#include <QTimer>

namespace zq {

std::shared_ptr<RequestBatch> RequestBatch::start(HttpClient& client, std::vector<HttpRequest> requests,
                                                  Completion completion) {
  auto batch = std::shared_ptr<RequestBatch>(new RequestBatch);
  batch->m_completion = std::move(completion);
  batch->m_remaining = requests.size();
  if (requests.empty()) {
    // Deferred to a later turn of the event loop, so that the caller holds the returned batch
    // before its completion runs.
    QTimer::singleShot(0, [batch] {
      if (batch->m_completion) batch->m_completion({});
    });
    return batch;
  }
  for (auto& request : requests) {
    // The batch keeps itself alive until its last request ends.
    batch->m_operations.push_back(client.start(
        std::move(request), [batch](const HttpOperation&, const HttpResponse&) { batch->finishedOne(); },
        [batch](const HttpOperation&, const NetError&) { batch->finishedOne(); }));
  }
  return batch;
}

void RequestBatch::finishedOne() {
  // Successes and failures both count down: with three requests the first two endings return here
  // and the third goes on to report.
  if (m_remaining == 0 || --m_remaining > 0) return;
  std::vector<std::shared_ptr<HttpOperation>> failed;
  for (const auto& op : m_operations) {
    if (op->error()) failed.push_back(op);
  }
  // Moved out before the call, so the completion and whatever it captured are released once it has
  // run.
  auto completion = std::move(m_completion);
  m_completion = nullptr;
  if (completion) completion(failed);
}

void RequestBatch::cancel() {
  const auto ops = m_operations;
  for (const auto& op : ops) op->cancel();
}

void RequestChain::append(HttpRequest request, StepHandler handler) {
  m_steps.push_back({std::move(request), std::move(handler)});
}

void RequestChain::run(Completion completion) {
  m_completion = std::move(completion);
  runNext();
}

void RequestChain::runNext() {
  if (m_finished) return;
  if (m_next >= m_steps.size()) return finish();
  const size_t index = m_next++;
  auto self = shared_from_this();
  auto onEnd = [self, index](const HttpOperation& op) {
    const auto handler = self->m_steps[index].handler;  // copy: the handler may append
    const bool failed = op.error().has_value();
    if (failed) self->m_allSucceeded = false;
    // Without a handler a failure stops the chain and a success continues it. A handler may answer
    // Continue after a failure, but m_allSucceeded stays false.
    const Next next = handler ? handler(*self, op) : (failed ? Next::Stop : Next::Continue);
    if (failed && next != Next::Continue) return self->finish();
    if (next == Next::Stop) return self->finish();
    self->runNext();
  };
  m_current = m_client.start(
      m_steps[index].request, [onEnd](const HttpOperation& op, const HttpResponse&) { onEnd(op); },
      [onEnd](const HttpOperation& op, const NetError&) { onEnd(op); });
  m_done.push_back(m_current);
}

void RequestChain::finish() {
  // Both cancel() and the end of a cancelled request can lead here; the first one reports and the
  // second returns.
  if (m_finished) return;
  m_finished = true;
  m_current.reset();
  auto completion = std::move(m_completion);
  m_completion = nullptr;
  if (completion) completion(m_allSucceeded, m_done);
}

void RequestChain::cancel() {
  if (m_current) m_current->cancel();
  finish();
}

}  // namespace zq
