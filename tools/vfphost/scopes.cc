/*
 * Keeps a stack of heap-allocated frames, the first for the main program, and resolves names from
 * the newest frame down. Every map key is the ASCII upper-case form of the name, so each lookup
 * and declaration upper-cases first. FrameOf holds the visibility rule that Find and Release rely
 * on, and Assign relies on it through Find.
 */
#include "scopes.h"

#include "lexer.h"
#include "platform/text/ascii.h"

namespace vexa::vfphost {

using automation::Variant;

Scopes::Scopes() {
  // Pop and Clear never remove this frame, so frames_ is never empty and Top() and front() are
  // always valid.
  frames_.push_back(std::make_unique<Frame>());
}

int Scopes::FrameOf(const std::string& name) {
  std::string key = platform::AsciiUpper(name);
  // Searching newest first lets a callee's variable hide a caller's of the same name. A LOCAL
  // found below the top is skipped: with LOCAL x in frame 1 while frame 2 runs, x resolves to
  // frame 0 if it exists there, else -1.
  for (size_t i = frames_.size(); i-- > 0;) {
    auto it = frames_[i]->variables.find(key);
    if (it == frames_[i]->variables.end()) continue;
    if (it->second.local && i + 1 != frames_.size()) continue;
    return static_cast<int>(i);
  }
  return -1;
}

Variant* Scopes::Find(const std::string& name) {
  int frame = FrameOf(name);
  return frame < 0 ? nullptr : FindIn(static_cast<size_t>(frame), name);
}

Variant* Scopes::FindIn(size_t frame, const std::string& name) {
  if (frame >= frames_.size()) return nullptr;
  auto it = frames_[frame]->variables.find(platform::AsciiUpper(name));
  return it == frames_[frame]->variables.end() ? nullptr : &it->second.value;
}

Variant& Scopes::Assign(const std::string& name) {
  if (Variant* existing = Find(name)) return *existing;
  // operator[] creates the entry with local false, so an unknown name becomes private to the
  // current frame.
  return Top().variables[platform::AsciiUpper(name)].value;
}

void Scopes::Declare(Frame& frame, const std::string& name, bool local) {
  Frame::Variable& variable = frame.variables[platform::AsciiUpper(name)];
  // Redeclaring a name already in this frame resets its value to .F.
  variable.value = false;
  variable.local = local;
}

void Scopes::DeclareLocal(const std::string& name) {
  Declare(Top(), name, true);
}

void Scopes::DeclarePrivate(const std::string& name) {
  Declare(Top(), name, false);
}

void Scopes::DeclarePublic(const std::string& name) {
  Frame& main = *frames_.front();
  std::string key = platform::AsciiUpper(name);
  // Only the main frame is checked, so an existing public keeps its value even if a nearer frame
  // has the same name.
  if (main.variables.count(key) == 0) Declare(main, name, false);
}

bool Scopes::Release(const std::string& name) {
  int frame = FrameOf(name);
  if (frame < 0) return false;
  // Erases from the frame where the name is visible, which may be a caller's frame.
  frames_[static_cast<size_t>(frame)]->variables.erase(platform::AsciiUpper(name));
  return true;
}

void Scopes::Push(std::string procedure, std::vector<Variant> args) {
  auto frame = std::make_unique<Frame>();
  frame->procedure = std::move(procedure);
  frame->args = std::move(args);
  frames_.push_back(std::move(frame));
}

void Scopes::Pop() {
  // The main frame is never popped.
  if (frames_.size() > 1) frames_.pop_back();
}

void Scopes::Clear() {
  while (frames_.size() > 1) frames_.pop_back();
  // Values are moved out first: releasing an object may run code that looks at variables.
  std::map<std::string, Frame::Variable> old;
  // Callee frames are already gone here; clear() then destroys the values while the main frame's
  // map is already empty.
  old.swap(frames_.front()->variables);
  old.clear();
}

}  // namespace vexa::vfphost
