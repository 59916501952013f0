#pragma once
// The app's text metrics, counting the text they measure: the UTF-16 units of every run a
// layout not answered from the cache measures, and of every measured width. A screen's
// text work is bounded by it: laying out each row of a long list, or every row again for
// each row, shows as text measured many times over what is on screen or in the reply.
// A test installs one with install() and puts the default back with a
// DefaultTextMetricsAtEnd.
#include <atomic>
#include <memory>

#include "platform/ui/TextMetrics.h"

namespace zq::test {

class CountingTextMetrics : public ui::FontTextMetrics {
 public:
  // Installs a counting instance as the shared metrics and returns it.
  static std::shared_ptr<CountingTextMetrics> install() {
    auto metrics = std::make_shared<CountingTextMetrics>();
    ui::TextMetrics::install(metrics);
    return metrics;
  }
  QList<double> prefixAdvances(const QString& text, const QFont& font, double kern) const override {
    m_measured.fetch_add(text.size(), std::memory_order_relaxed);
    return ui::FontTextMetrics::prefixAdvances(text, font, kern);
  }
  // Units measured since it was made.
  qint64 measured() const { return m_measured.load(std::memory_order_relaxed); }

 private:
  mutable std::atomic<qint64> m_measured{0};
};

// Puts the default metrics back when it goes.
struct DefaultTextMetricsAtEnd {
  ~DefaultTextMetricsAtEnd() { ui::TextMetrics::install(nullptr); }
};

}  // namespace zq::test
