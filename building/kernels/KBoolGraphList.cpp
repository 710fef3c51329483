/*
 * Turns the list's contour graphs into one working graph, runs a boolean operation on it and
 * receives the result contours in the same list. Boolean drives this: Prepare simplifies, orients
 * and numbers the contours, then merges them into the working graph, which empties the list for
 * the results. The list owns its graphs, so one taken out is deleted on the spot.
 */
#include "building/kernels/KBoolGraphList.h"

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolError.h"
#include "building/kernels/KBoolGraph.h"
#include "building/kernels/KBoolIter.h"
#include "building/kernels/KBoolLink.h"

namespace kbool {

GraphList::GraphList(Bool_Engine* engine) noexcept : fEngine(engine), fGraphs(engine->GetPool()) {}

GraphList::~GraphList() noexcept { DeleteAll(); }

void GraphList::DeleteAll() noexcept { fGraphs.DestroyAllNoCheck(); }

void GraphList::Simplify(B_INT marge) {
  // Graph::Simplify clears the marks of its graph first.
  TDLI<Graph> iter(&fGraphs);
  iter.tohead();
  while (!iter.hitroot()) {
    Graph* graph = iter.item();
    bool removed = false;
    while (graph->Simplify(marge)) {
      if (graph->GetNumberOfLinks() <= 2) {
        iter.remove();
        delete graph;
        removed = true;
        break;
      }
    }
    // Removal already leaves the iterator on the following graph, so advancing here as well would
    // skip one.
    if (!removed) iter.next();
  }
}

void GraphList::Renumber() {
  if (fEngine->GetOrientationEntryMode()) {
    for (const DL_Node<Graph*>* e = fGraphs.Head(); e != fGraphs.Root(); e = e->next) {
      Graph* graph = e->item;
      KBoolLink* first = graph->GetFirstLink();
      // A graph without links gets 1, like one whose first link is not in GROUP_B.
      graph->SetNumber(first && first->Group() == GROUP_B ? 2 : 1);
    }
    return;
  }
  int32 number = 1;
  for (const DL_Node<Graph*>* e = fGraphs.Head(); e != fGraphs.Root(); e = e->next) e->item->SetNumber(number++);
}

void GraphList::MakeOneGraph(Graph* result) {
  TDLI<Graph> iter(&fGraphs);
  iter.tohead();
  while (!iter.hitroot()) {
    Graph* graph = iter.item();
    result->TakeOver(graph);
    iter.remove();
    delete graph;
  }
}

void GraphList::Prepare(Graph* result) {
  if (fGraphs.empty()) return;
  fEngine->SetState("Simplify");
  Simplify(fEngine->GetGrid());
  if (!fEngine->GetOrientationEntryMode())
    for (const DL_Node<Graph*>* e = fGraphs.Head(); e != fGraphs.Root(); e = e->next) e->item->MakeClockWise();
  // Numbering has to come before the merge, while each contour is still a graph of its own.
  Renumber();
  MakeOneGraph(result);
}

void GraphList::Boolean(BOOL_OP operation, int32 runs) {
  fEngine->SetState("Performing Boolean Operation");
  if (fGraphs.empty()) return;
  Graph* working = new (fEngine->GetPool()) Graph(fEngine);
  fEngine->SetState("Simplify");
  try {
    for (int32 attempt = 1; attempt <= runs; ++attempt) {
      try {
        // After an attempt that emptied the list, this returns at once and the retry continues
        // with the links still in the working graph. With runs = 2, a first failure is dropped and
        // a second is reported and rethrown.
        Prepare(working);
        if (working->GetNumberOfLinks() > 0) {
          fEngine->SetState("prepare");
          working->Prepare(attempt);
          working->Boolean(operation, this);
        }
        break;
      } catch (const Bool_Engine_Error& error) {
        if (attempt >= runs) {
          fEngine->info(error.GetErrorMessage(), "error");
          throw;
        }
      } catch (...) {
        if (attempt >= runs) {
          fEngine->info("Unknown exception", "error");
          throw;
        }
      }
    }
  } catch (...) {
    delete working;
    throw;
  }
  delete working;
}

}  // namespace kbool
