#include "base/CipherBackend.h"

#include "platform/foundation/Module.h"

#include <atomic>

namespace zq {

namespace {
// Never destroyed: a cipher may still run on a worker while the process ends.
std::atomic<CipherBackend*> g_backend{nullptr};
}  // namespace

void installCipherBackend(std::unique_ptr<CipherBackend> backend) {
  CipherBackend* fresh = backend.release();
  CipherBackend* expected = nullptr;
  if (!g_backend.compare_exchange_strong(expected, fresh)) delete fresh;  // the first one stays
}

const CipherBackend* cipherBackend() {
  if (const CipherBackend* backend = g_backend.load(std::memory_order_acquire)) return backend;
  Module::load("crypto");  // serialised: a second caller waits for the first load
  return g_backend.load(std::memory_order_acquire);
}

}  // namespace zq
