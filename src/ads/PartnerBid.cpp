/*
 * Keeps the process's one bid codec behind a module hook, which the installer fills and the getter
 * reads.
 */
#include "ads/PartnerBid.h"

#include "platform/foundation/Module.h"

namespace zq {

namespace {
ModuleHook<PartnerBidCodec> g_codec("bid");
}  // namespace

void installPartnerBidCodec(std::unique_ptr<PartnerBidCodec> codec) { g_codec.install(std::move(codec)); }

const PartnerBidCodec* partnerBidCodec() { return g_codec.get(); }

}  // namespace zq
