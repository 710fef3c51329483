#pragma once
// GraphList: the engine's list of owned graphs: the input
// contours before an operation, the result contours after it.

#include "building/kernels/KBoolList.h"
#include "building/kernels/KBoolTypes.h"

namespace kbool {

class Bool_Engine;
class Graph;

class GraphList {
 public:
  explicit GraphList(Bool_Engine* engine) noexcept;
  GraphList(const GraphList&) = delete;
  GraphList& operator=(const GraphList&) = delete;
  // Destroys every graph still in the list. Never throws.
  ~GraphList() noexcept;

  DL_List<Graph*>* GetList() { return &fGraphs; }
  int32 count() const { return fGraphs.count(); }
  bool empty() const { return fGraphs.empty(); }
  // Destroys every graph (after an error, or when the list is dropped).
  void DeleteAll() noexcept;

  void Prepare(Graph* result);
  void Simplify(B_INT marge);
  void Renumber();
  void MakeOneGraph(Graph* result);
  void Boolean(BOOL_OP operation, int32 runs);

 private:
  Bool_Engine* fEngine;
  DL_List<Graph*> fGraphs;
};

}  // namespace kbool
