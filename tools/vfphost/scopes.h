// Scopes: the variables of the main program and of the procedures running.
//
// Each running procedure has a frame; the main program's frame is the first. A variable is
// visible in its own frame, and a PRIVATE one (declared so, or made by assigning to a name
// not yet visible) also in the frames of the procedures it calls; a LOCAL one only in its
// own frame. PUBLIC variables live in the main program's frame. Names match in any case.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"

namespace vexa::vfphost {

class Scopes {
 public:
  struct Frame {
    std::string procedure;  // "" for the main program
    std::vector<automation::Variant> args;
    std::vector<std::string> param_names;  // bound by PARAMETERS / LPARAMETERS, in order
    struct Variable {
      automation::Variant value;
      bool local = false;
    };
    std::map<std::string, Variable> variables;  // by upper-case name
  };

  Scopes();

  // The visible variable `name`, or null.
  automation::Variant* Find(const std::string& name);
  // The variable `name` in frame `frame` (by index), or null.
  automation::Variant* FindIn(size_t frame, const std::string& name);
  // The index of the frame whose variable `name` is visible, or -1.
  int FrameOf(const std::string& name);
  // The visible variable `name`, made as a private variable of the current frame when none
  // is visible.
  automation::Variant& Assign(const std::string& name);

  // Declares `name` in the current frame (LOCAL, PRIVATE) or the main one (PUBLIC), with
  // the value .F.; a PUBLIC variable that exists keeps its value.
  void DeclareLocal(const std::string& name);
  void DeclarePrivate(const std::string& name);
  void DeclarePublic(const std::string& name);
  // Removes the visible variable `name`; false when there is none.
  bool Release(const std::string& name);

  void Push(std::string procedure, std::vector<automation::Variant> args);
  void Pop();
  Frame& Top() { return *frames_.back(); }
  size_t Depth() const { return frames_.size(); }

  // Drops every variable of every frame (objects held by them are released).
  void Clear();

 private:
  void Declare(Frame& frame, const std::string& name, bool local);

  std::vector<std::unique_ptr<Frame>> frames_;
};

}  // namespace vexa::vfphost
