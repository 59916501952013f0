/*
 * Sets up a view model in two steps and supplies the base behaviour of its two fetch commands. The
 * constructor only stores parameters and the title; runInitialize then builds the commands, which
 * call the virtual fetch methods, so a subclass changes fetching by overriding those and not by
 * replacing the commands.
 */
#include "reader/framework/ui/base/ZQRViewModel.h"

#include <QLoggingCategory>

#include "data/ZQSimpleDBCache.h"

namespace zq {

namespace {
Q_LOGGING_CATEGORY(lcZQRViewModel, "zq.reader.viewmodel")
}

ZQRViewModel::ZQRViewModel(Token, ZQRViewModelServiceProtocol* services, const QVariantMap& params)
    : m_services(services), m_params(params) {
  const QVariant title = params.value(kZQRViewModelTitleKey);
  if (title.isValid() && !title.isNull()) m_title.setSilently(title.toString());
}

ZQRViewModel::~ZQRViewModel() { qCDebug(lcZQRViewModel).noquote() << "dealloc" << m_madeAs; }

void ZQRViewModel::runInitialize() {
  // Saved now because a virtual call in the destructor would answer the base class's name.
  m_madeAs = className();
  initialize();
}

void ZQRViewModel::initialize() {
  // The model owns these commands, so a strong capture would form a cycle and neither would be
  // freed.
  std::weak_ptr<ZQRViewModel> weak = weak_from_this();
  m_requestRemoteDataCommand =
      ZQRCommand::initWithConsumeHandler([weak](const QVariant& input, ZQRCommand::Completion completion) {
        if (const auto self = weak.lock()) self->fetchRemoteData(input, std::move(completion));
      });
  m_requestLocalDataCommand =
      ZQRCommand::initWithConsumeHandler([weak](const QVariant& input, ZQRCommand::Completion completion) {
        if (const auto self = weak.lock()) self->fetchLocalData(input, std::move(completion));
      });
}

void ZQRViewModel::fetchRemoteData(const QVariant& input, ZQRCommand::Completion) {
  if (input.typeId() != QMetaType::QVariantMap) return;
  const QVariantMap options = input.toMap();
  // Without the key the flag keeps its earlier value; it is not reset to false here.
  if (options.contains(kZQRForceGetRemoteDataKey)) m_forceGetRemoteData = options.value(kZQRForceGetRemoteDataKey).toBool();
}

void ZQRViewModel::fetchLocalData(const QVariant&, ZQRCommand::Completion) {}

void ZQRViewModel::fetchDataSuccess() {
  ++m_fetchRemoteDataCount;
  if (ZQRViewModelDelegate* d = delegate()) d->didFetchDataSuccess();
}

void ZQRViewModel::fetchDataFailure() {
  if (ZQRViewModelDelegate* d = delegate()) d->didFetchDataFailure();
}

bool ZQRViewModel::checkCacheValid() const {
  return !ZQSimpleDBCache::shareSimpleDBCache().checkCacheIsExpiredWithKey(cacheKey(), cacheTime());
}

}  // namespace zq
