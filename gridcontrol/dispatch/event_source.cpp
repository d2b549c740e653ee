/*
 * Keeps the list of advised sinks and passes events to them in the order they were advised. Advise
 * takes a reference that Unadvise or the destructor gives back.
 */
#include "gridcontrol/dispatch/event_source.h"

#include <algorithm>

namespace od {

EventSource::~EventSource() {
  for (Connection& c : sinks_) c.sink->Release();
}

Status EventSource::Advise(Dispatch* sink, std::uint32_t* cookie) {
  if (sink == nullptr || cookie == nullptr) return kPointer;
  sink->AddRef();
  *cookie = nextCookie_++;
  sinks_.push_back({*cookie, sink});
  return kOk;
}

Status EventSource::Unadvise(std::uint32_t cookie) {
  const auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const Connection& c) { return c.cookie == cookie; });
  if (it == sinks_.end()) return kInvalidArgument;
  // Copied out first because erase invalidates the iterator; the entry is gone before Release can
  // run foreign code.
  Dispatch* sink = it->sink;
  sinks_.erase(it);
  sink->Release();
  return kOk;
}

void EventSource::Fire(DispId id, std::span<Variant> arguments) {
  // A sink may unadvise while it is called; call a snapshot.
  const std::vector<Connection> snapshot = sinks_;
  for (const Connection& c : snapshot) {
    // Keeps a sink alive through Invoke when it unadvises itself there.
    c.sink->AddRef();
    c.sink->Invoke(id, arguments, nullptr);
    c.sink->Release();
  }
}

}  // namespace od
