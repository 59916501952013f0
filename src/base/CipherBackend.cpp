/*
 * Holds the process's one cipher backend in a module hook, through which it is both installed and
 * fetched.
 */
#include "base/CipherBackend.h"

#include "platform/foundation/Module.h"

namespace zq {

namespace {
ModuleHook<CipherBackend> g_backend("crypto");
}  // namespace

void installCipherBackend(std::unique_ptr<CipherBackend> backend) { g_backend.install(std::move(backend)); }

const CipherBackend* cipherBackend() { return g_backend.get(); }

}  // namespace zq
