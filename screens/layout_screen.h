#pragma once
// A screen built from its layout: LayoutScreen<T> makes one control per record at every load and
// routes each event to the handler that T lists for it, by control name and event.

#include <span>
#include <string_view>
#include <vector>

#include "formats/player_state.h"
#include "runtime/form.h"
#include "screens/layout.h"

namespace pelkin::screens {

using runtime::EventKind;

// The stored state of a player record: its movie and its 16 settings, as the player reads them.
formats::PlayerState player_state(const ControlRecord& record);
// The same, encoded; made once per record and kept for the program's run.
std::span<const std::uint8_t> stored_state(const ControlRecord& record);

class BuiltScreen : public runtime::Form {
 public:
  BuiltScreen(const ScreenRecord& layout) : runtime::Form(std::string(layout.caption)), m_layout(layout) {}
  const ScreenRecord& layout() const { return m_layout; }

 protected:
  // Makes the window from the screen record and one control per control record.
  void build() override;

 private:
  const ScreenRecord& m_layout;
};

template <class T>
struct Handler {
  std::string_view control;  // "Form" for the screen's own Load
  EventKind event;
  void (T::*method)();
};

template <class T>
class LayoutScreen : public BuiltScreen {
 public:
  using BuiltScreen::BuiltScreen;

  void raise(std::string_view control, EventKind event) override {
    for (const Handler<T>& h : T::handlers()) {
      if (h.control == control && h.event == event) {
        (static_cast<T*>(this)->*h.method)();
        return;
      }
    }
  }
};

}  // namespace pelkin::screens
