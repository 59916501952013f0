#pragma once
// Runs a callback only the first time for a key on a given object, for the object's life.
// The mark is attached to the object (a dynamic property) and goes with it; keys are
// compared by address (typically of a static variable), not by text. Calls for one object
// come from one thread.
#include <functional>

class QObject;

namespace zq {

// The mark is set before the callback runs, so a call for the same key from inside the
// callback does nothing. A missing callback or object does nothing.
void objEnhance_ExecuteOnce(QObject* object, const std::function<void()>& callback, const void* key);
// The same with one fixed key: only the first callback given this way to an object runs.
void objEnhance_ExecuteOnce(QObject* object, const std::function<void()>& callback);

}  // namespace zq
