#include "building/kernels/KBoolScanBeam.h"

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolLine.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "host/TMCArray.h"

namespace kbool {

namespace {

// Owns a record until it has been put into the beam.
class RecordHolder {
 public:
  explicit RecordHolder(Record* record) noexcept : fRecord(record) {}
  RecordHolder(const RecordHolder&) = delete;
  RecordHolder& operator=(const RecordHolder&) = delete;
  ~RecordHolder() { delete fRecord; }
  Record* Release() noexcept {
    Record* record = fRecord;
    fRecord = nullptr;
    return record;
  }

 private:
  Record* fRecord;
};

bool IsVertical(const KBoolLink* link) { return link->GetBeginNode()->GetX() == link->GetEndNode()->GetX(); }

// Order queue bounds: a pair to be looked at in the check under way, and the last record,
// which has no pair.
constexpr B_INT kOrderUnknown = static_cast<B_INT>(-1) << 62;
// The most records of a beam walked rather than reached through its links' records, the
// order queue or the skip lists.
constexpr int32 kShortBeam = 16;
// The most pairs out of order the crossing sweep swaps in place at one x.
constexpr int32 kMaxApart = 16;
constexpr B_INT kOrderAlways = ~(static_cast<B_INT>(1) << 63);

}  // namespace

ScanBeam::ScanBeam(Bool_Engine* engine) noexcept : fEngine(engine), fBeam(engine->GetPool()), fIter(&fBeam) {}

ScanBeam::~ScanBeam() noexcept {
  // A beam left by an error still holds records: their links may be swept again.
  for (const DL_Node<Record*>* entry = fBeam.Head(); entry != fBeam.Root(); entry = entry->next)
    entry->item->GetLink()->SetRecord(nullptr);
  fIter.DetachNoCheck();
  fBeam.DestroyAllNoCheck();
}

bool ScanBeam::Terminates(const Record* record) const { return record->HasEnd(fCurrent); }

const DL_Node<Record*>* ScanBeam::FindInsertionPoint() { return SkipToBelow(fBeam.Head()); }

const DL_Node<Record*>* ScanBeam::SkipToBelow(const DL_Node<Record*>* from) {
  const B_INT y = fCurrent->GetY();
  const DL_Node<Record*>* root = fBeam.Root();
  while (from != root && !YspBelow(from->item, y)) from = from->next;
  fIter.tonode(from);
  return from;
}

const DL_Node<Record*>* ScanBeam::FindInsertionPointBySkips() {
  if (fBeam.count() <= kShortBeam) {
    fSkipsValid = false;
    return FindInsertionPoint();
  }
  if (!fSkipsValid) MakeSkips();
  const B_INT y = fCurrent->GetY();
  // The last record known not below y, from the sparsest list down.
  Record* last = nullptr;
  for (int32 level = Record::kSkipLevels - 1; level >= 0; --level) {
    Record* record = last ? last->GetSkips().next[level] : fSkipHead[level];
    for (; record && !YspBelow(record, y); record = record->GetSkips().next[level]) last = record;
  }
  return SkipToBelow(last ? last->Entry()->next : fBeam.Head());
}

void ScanBeam::MakeSkips() {
  Record* last[Record::kSkipLevels] = {};
  for (Record*& head : fSkipHead) head = nullptr;
  for (const DL_Node<Record*>* entry = fBeam.Head(); entry != fBeam.Root(); entry = entry->next) {
    Record* record = entry->item;
    Record::Skips& skips = record->GetSkips();
    for (int32 level = 0; level < skips.levels; ++level) {
      skips.prev[level] = last[level];
      skips.next[level] = nullptr;
      if (last[level])
        last[level]->GetSkips().next[level] = record;
      else
        fSkipHead[level] = record;
      last[level] = record;
    }
  }
  fSkipsValid = true;
}

void ScanBeam::SkipIn(Record* record) {
  Record::Skips& skips = record->GetSkips();
  if (skips.levels == 0) return;
  // The nearest record above in each list: one in 4 above it on average, then one in 4
  // of each list's.
  Record* above = nullptr;
  for (const DL_Node<Record*>* entry = record->Entry()->prev; entry != fBeam.Root() && !above; entry = entry->prev)
    if (entry->item->GetSkips().levels > 0) above = entry->item;
  for (int32 level = 0; level < skips.levels; ++level) {
    while (above && above->GetSkips().levels <= level) above = above->GetSkips().prev[level - 1];
    Record* below = above ? above->GetSkips().next[level] : fSkipHead[level];
    skips.prev[level] = above;
    skips.next[level] = below;
    if (above)
      above->GetSkips().next[level] = record;
    else
      fSkipHead[level] = record;
    if (below) below->GetSkips().prev[level] = record;
  }
}

void ScanBeam::SkipOut(Record* record) {
  Record::Skips& skips = record->GetSkips();
  for (int32 level = 0; level < skips.levels; ++level) {
    if (skips.prev[level])
      skips.prev[level]->GetSkips().next[level] = skips.next[level];
    else
      fSkipHead[level] = skips.next[level];
    if (skips.next[level]) skips.next[level]->GetSkips().prev[level] = skips.prev[level];
  }
}

const DL_Node<Record*>* ScanBeam::StartOfEnding() {
  Record* ending = nullptr;
  for (int32 i = 0; i < fCurrent->GetNumberOfLinks() && !ending; ++i) {
    const KBoolLink* link = fCurrent->GetLink(i);
    if (link->BeenHere()) ending = link->GetRecord();
  }
  if (!ending) return nullptr;
  const B_INT y = fCurrent->GetY();
  const DL_Node<Record*>* start = ending->Entry();
  while (start->prev != fBeam.Root() && !YspAbove(start->prev->item, y)) start = start->prev;
  return start;
}

void ScanBeam::RefreshYsps() {
  const DL_Node<Record*>* root = fBeam.Root();
  for (const DL_Node<Record*>* entry = fBeam.Head(); entry != root; entry = entry->next) YspOf(entry->item);
}

bool ScanBeam::BeamInOrder(int (*order)(Record*, Record*), Mend mend) {
  const DL_Node<Record*>* root = fBeam.Root();
  const B_INT x = fCurrent->GetX();
  // A short beam is walked at less cost than the queue is kept.
  if (!fOrderKnown || fBeam.count() <= kShortBeam) {
    const bool fill = fBeam.count() > kShortBeam;
    fOrderKnown = false;
    fOrder.Clear();
    if (fill) fOrder.Reserve(static_cast<uint32>(fBeam.count()));
    Record* above = nullptr;
    for (const DL_Node<Record*>* entry = fBeam.Head(); entry != root; entry = entry->next) {
      Record* record = entry->item;
      if (above) {
        // Neighbours whose ysps are certainly apart are in order without computing either.
        if (above->StaysAbove(record, x)) {
          if (fill) fOrder.Add(above, above->AboveUntil());
        } else {
          YspOf(above);
          YspOf(record);
          if (order(record, above) == 1) return false;
          if (fill) fOrder.Add(above, x);
        }
      }
      above = record;
    }
    if (above && fill) fOrder.Add(above, kOrderAlways);
    fOrderKnown = fill;
    return true;
  }
  Record* apart[kMaxApart];
  int32 apartCount = 0;
  for (Record* above = fOrder.First(); above && above->OrderUntil() < x; above = fOrder.First()) {
    const B_INT until = KnownUntil(above);
    if (until > x) {
      fOrder.Update(above, until);
      continue;
    }
    const DL_Node<Record*>* below = above->Entry()->next;
    YspOf(above);
    YspOf(below->item);
    if (order(below->item, above) != 1) {
      fOrder.Update(above, x);
    } else if (mend == Mend::kMoveUp) {
      MoveUp(below, order);
    } else if (apartCount < kMaxApart) {
      apart[apartCount++] = above;
      fOrder.Update(above, x);
    } else {
      fOrderKnown = false;
      return false;
    }
  }
  if (apartCount > 0 && !SwapApart(apart, apartCount, order)) {
    fOrderKnown = false;
    return false;
  }
  return true;
}

bool ScanBeam::SwapApart(Record* const* uppers, int32 count, int (*order)(Record*, Record*)) {
  const DL_Node<Record*>* root = fBeam.Root();
  const auto isUpper = [&](const DL_Node<Record*>* entry) {
    if (entry == root) return false;
    for (int32 i = 0; i < count; ++i)
      if (uppers[i] == entry->item) return true;
    return false;
  };
  for (int32 i = 0; i < count; ++i) {
    const DL_Node<Record*>* upper = uppers[i]->Entry();
    const DL_Node<Record*>* lower = upper->next;
    // The pairs next to the swapped one are to be in order after it, and touch no other
    // swapped pair: then the swaps are all the beam's inversions.
    if (isUpper(lower) || isUpper(lower->next) || isUpper(upper->prev)) return false;
    if (upper->prev != root && (isUpper(upper->prev->prev) || order(lower->item, Fresh(upper->prev->item)) == 1))
      return false;
    if (lower->next != root && order(Fresh(lower->next->item), upper->item) == 1) return false;
    if (SwapCrosses(upper->item, lower->item)) return false;
  }
  for (int32 i = 0; i < count; ++i) {
    Record* upper = uppers[i];
    const DL_Node<Record*>* top = upper->Entry();
    Record* lower = top->next->item;
    if (fSkipsValid) {
      SkipOut(upper);
      SkipOut(lower);
    }
    fIter.tonode(top);
    fIter.setitem(lower);
    lower->SetEntry(top);
    fIter.tonode(top->next);
    fIter.setitem(upper);
    upper->SetEntry(top->next);
    if (fSkipsValid) {
      SkipIn(lower);  // from the top down: each finds the records above it in the lists
      SkipIn(upper);
    }
  }
  for (int32 i = 0; i < count; ++i) {
    Record* upper = uppers[i];  // now the lower one of its pair
    const DL_Node<Record*>* top = upper->Entry()->prev;
    fOrder.Update(upper, KnownUntil(upper));
    fOrder.Update(top->item, KnownUntil(top->item));
    if (top->prev != root) fOrder.Update(top->prev->item, KnownUntil(top->prev->item));
  }
  return true;
}

void ScanBeam::MoveUp(const DL_Node<Record*>* from, int (*order)(Record*, Record*)) {
  const DL_Node<Record*>* root = fBeam.Root();
  Record* moving = from->item;
  const DL_Node<Record*>* to = from;
  while (to->prev != root) {
    Record* above = to->prev->item;
    YspOf(above);
    if (order(moving, above) != 1) break;
    to = to->prev;
  }
  if (fSkipsValid) SkipOut(moving);
  // The records passed move one node down, the moving one into the top node.
  for (const DL_Node<Record*>* node = from; node != to; node = node->prev) {
    fIter.tonode(node);
    fIter.setitem(node->prev->item);
    node->item->SetEntry(node);
  }
  fIter.tonode(to);
  fIter.setitem(moving);
  moving->SetEntry(to);
  if (fSkipsValid) SkipIn(moving);
  // The record left above the moving one's old place has a new pair, to be looked at in
  // this check; the moving record's pairs are in order by its move.
  fOrder.Update(from->item, kOrderUnknown);
  fOrder.Update(moving, KnownUntil(moving));
  if (to->prev != root) fOrder.Update(to->prev->item, KnownUntil(to->prev->item));
}

// Enter and Leave are inlined where they are used (in this file only): a record comes and
// goes at nearly every node of every sweep, and their calls cost a good part of their work.
[[gnu::always_inline]] inline const DL_Node<Record*>* ScanBeam::Enter(Record* record) {
  const DL_Node<Record*>* entry = fIter.insbefore(record);
  record->GetLink()->SetRecord(record);
  record->SetEntry(entry);
  if (fSkipsValid) SkipIn(record);
  if (fOrderKnown) {
    fOrder.Add(record, KnownUntil(record));
    if (entry->prev != fBeam.Root()) {
      Record* above = entry->prev->item;
      if (above == fUnsettled) fUnsettled = nullptr;
      fOrder.Update(above, KnownUntil(above));
    }
  }
  return entry;
}

[[gnu::always_inline]] inline void ScanBeam::Leave() {
  Record* record = fIter.item();
  if (fOrderKnown) {
    fOrder.Remove(record);
    if (record == fUnsettled) fUnsettled = nullptr;
  }
  if (fSkipsValid) SkipOut(record);
  record->GetLink()->SetRecord(nullptr);
  fIter.remove();
  delete record;
  if (fOrderKnown) {
    Record* above = fIter.previtem();
    if (above != fUnsettled) {
      Settle();
      fUnsettled = above;
    }
  }
}

B_INT ScanBeam::KnownUntil(Record* above) {
  const DL_Node<Record*>* below = above->Entry()->next;
  if (below == fBeam.Root()) return kOrderAlways;
  const B_INT x = fCurrent->GetX();
  return above->StaysAbove(below->item, x) ? above->AboveUntil() : x;
}

template <class KeyFn>
bool ScanBeam::RefreshYspsInOrder(KeyFn key) {
  const DL_Node<Record*>* root = fBeam.Root();
  bool inOrder = true;
  const Record* above = nullptr;
  for (const DL_Node<Record*>* entry = fBeam.Head(); entry != root; entry = entry->next) {
    Record* record = entry->item;
    YspOf(record);
    if (inOrder && above && !(key(above) <= key(record))) inOrder = false;
    above = record;
  }
  return inOrder;
}

bool ScanBeam::checksort() {
  if (fBeam.empty()) return true;
  RefreshYsps();
  const DL_Node<Record*>* root = fBeam.Root();
  for (const DL_Node<Record*>* entry = fBeam.Head(); entry->next != root; entry = entry->next)
    if (recordsorter_ysp_angle(entry->item, entry->next->item) == -1) return false;
  return true;
}

void ScanBeam::SortTheBeam(bool back) {
  // A beam in the sort's order already is what the stable sort would leave: it is left,
  // and so are the queue and the skip lists kept for it.
  if (back ? RefreshYspsInOrder(recordkey_ysp_angle_back) : RefreshYspsInOrder(recordkey_ysp_angle)) return;
  OrderLost();
  if (back)
    fIter.mergesort_by_key(recordkey_ysp_angle_back);
  else
    fIter.mergesort_by_key(recordkey_ysp_angle);
}

const DL_Node<Record*>* ScanBeam::EndingRun(int32& count) {
  count = 0;
  Record* ending = nullptr;
  int32 held = 0;
  for (int32 i = 0; i < fCurrent->GetNumberOfLinks(); ++i) {
    const KBoolLink* link = fCurrent->GetLink(i);
    if (!link->BeenHere()) continue;
    if (Record* record = link->GetRecord()) {
      ending = record;
      ++held;
    }
  }
  if (!ending) return nullptr;
  const DL_Node<Record*>* root = fBeam.Root();
  const DL_Node<Record*>* top = ending->Entry();
  while (top->prev != root && Terminates(top->prev->item)) top = top->prev;
  for (const DL_Node<Record*>* entry = top; entry != root && Terminates(entry->item); entry = entry->next) ++count;
  return count == held ? top : nullptr;
}

const DL_Node<Record*>* ScanBeam::FirstRun(int32 most, int32& count, bool& apart) const {
  const DL_Node<Record*>* root = fBeam.Root();
  const DL_Node<Record*>* run = fBeam.Head();
  while (run != root && !Terminates(run->item)) run = run->next;
  count = 0;
  const DL_Node<Record*>* entry = run;
  for (; entry != root && Terminates(entry->item); entry = entry->next) ++count;
  apart = false;
  if (count >= most) return count > 0 ? run : nullptr;
  for (; entry != root && !apart; entry = entry->next) apart = Terminates(entry->item);
  return count > 0 ? run : nullptr;
}

const DL_Node<Record*>* ScanBeam::CheckTerminatorsTogether(int32 most, int32& count) {
  for (int32 attempt = 0;; ++attempt) {
    // A short beam is walked at less cost than the records are reached from the links.
    if (fBeam.count() > kShortBeam)
      if (const DL_Node<Record*>* run = EndingRun(count)) return run;
    // None ends here or they are apart: the walk decides.
    bool apart = false;
    const DL_Node<Record*>* run = FirstRun(most, count, apart);
    if (!apart) return run;
    if (attempt >= kMaxBeamResorts) fEngine->error("records ending at a node are apart", "ScanBeam");
    SortTheBeam(true);
  }
}

int32 ScanBeam::MostEnding() const {
  int32 visited = 0;
  for (int32 i = 0; i < fCurrent->GetNumberOfLinks(); ++i)
    if (fCurrent->GetLink(i)->BeenHere()) ++visited;
  return visited;
}

bool ScanBeam::RemoveOld(SCANTYPE type, TDLI<KBoolLink>* links, bool& holes) {
  bool found = false;
  fCurrent = links->item()->GetBeginNode();
  const int32 most = MostEnding();
  const bool hasOld = most > 0;
  switch (type) {
    case GENLR:
    case LINKHOLES:
    case INOUTLIST: {
      // The side and increment sweeps never change a link in the beam, and the hole sweep
      // moves a link's end only after sorting the beam, which reads every ysp at this x
      // first; so a ysp computed when it is first read at this x is the one computing
      // them all at once would give, and records below the insertion points are never
      // computed at all.
      if (fSameX == 0) {
        ++fStep;
        fStepNode = fCurrent;
      }
      if (!hasOld) {
        FindInsertionPoint();
        return false;
      }
      if (type == LINKHOLES) {
        // The terminating records are noted first: ProcessHoles may re-sort the beam.
        // Its sorts compute every stale ysp first: on the ysps of the previous x, two
        // links that left one node there would tie, the tie would be broken by their
        // right ends, which is not their order once they diverge, and a corner would then
        // be bridged to a link that does not bound the area above it.
        Record* few[16];
        TMCArray<Record*> many;
        int32 ending = 0;
        const auto note = [&](Record* record) {
          if (ending < 16) {
            few[ending] = record;
          } else {
            if (ending == 16)
              for (Record* r : few) many.AddElem(r);
            many.AddElem(record);
          }
          ++ending;
        };
        int32 count = 0;
        if (const DL_Node<Record*>* run = fBeam.count() > kShortBeam ? EndingRun(count) : nullptr) {
          for (; count > 0; run = run->next, --count) note(run->item);
        } else {
          for (const DL_Node<Record*>* entry = fBeam.Head(); entry != fBeam.Root() && ending < most;
               entry = entry->next)
            if (Terminates(entry->item)) note(entry->item);
        }
        const auto noted = [&](int32 i) { return ending <= 16 ? few[i] : many[static_cast<uint32>(i)]; };
        for (int32 i = 0; i < ending; ++i) {
          fIter.tonode(noted(i)->Entry());
          if (ProcessHoles(false, links)) holes = true;
        }
        // Every record ending here is noted (none starts or stops ending here in
        // ProcessHoles). When none was, or they lie next to each other in the order
        // noted, as the beam stands now (a sort moves the beam's nodes, with their
        // records), the check below would find just that run.
        bool together = true;
        for (int32 i = 1; i < ending && together; ++i) together = noted(i - 1)->Entry()->next == noted(i)->Entry();
        if (together) {
          if (ending == 0) {
            FindInsertionPoint();
          } else {
            fIter.tonode(noted(0)->Entry());
            for (; ending > 0; --ending) Leave();
          }
          return false;
        }
      }
      int32 count = 0;
      if (const DL_Node<Record*>* run = CheckTerminatorsTogether(most, count)) {
        fIter.tonode(run);
        for (; count > 0; --count) Leave();
      } else {
        FindInsertionPoint();
      }
      return false;
    }
    case NODELINK:
    case LINKLINK: {
      fCrossedAt = nullptr;
      // Neither sweep changes a link while its record is in the beam (a link is split at
      // its crossings only as its record leaves), so the ysps are computed when read.
      if (fSameX == 0) {
        ++fStep;
        fStepNode = fCurrent;
        // A beam whose neighbours are all in order is what either sort would leave it:
        // the stable sort keeps it, the cocktail sort swaps nothing and crosses nothing.
        // The stable sort's order is the one order by its key that keeps records of equal
        // keys as they were, so the node sweep may reach it moving single records up past
        // records of larger keys. The cocktail sort swaps each inverted pair once, so a
        // beam whose inversions are neighbour pairs apart from each other, none of which
        // crosses, is left by it as swapping those pairs leaves it.
        if (!BeamInOrder(type == NODELINK ? recordsorter_ysp_angle : recordsorter_ysp_angle_back,
                         type == NODELINK ? Mend::kMoveUp : Mend::kSwapApart)) {
          if (type == NODELINK) {
            SortTheBeam(false);
          } else {
            RefreshYsps();
            OrderLost();
            if (fIter.cocktailsort(recordsorter_ysp_angle_back, swap_crossing_normal) > 0) found = true;
            // The cocktail sort moves records between nodes.
            for (const DL_Node<Record*>* entry = fBeam.Head(); entry != fBeam.Root(); entry = entry->next)
              entry->item->SetEntry(entry);
          }
        }
      }
      const B_INT y = fCurrent->GetY();
      if (!hasOld) {
        FindInsertionPointBySkips();
        return found;
      }
      // Every record above the run of ysp y holding the records that end here lies above
      // y and ends elsewhere: the walk from the top would pass them doing nothing. A
      // short beam is walked down to that run at less cost than its links are asked.
      const DL_Node<Record*>* root = fBeam.Root();
      const DL_Node<Record*>* entry;
      if (fBeam.count() > kShortBeam) {
        entry = StartOfEnding();
        if (!entry) entry = FindInsertionPointBySkips();
      } else {
        entry = fBeam.Head();
        while (entry != root && YspAbove(entry->item, y)) entry = entry->next;
      }
      while (entry != root) {
        Record* record = entry->item;
        if (Terminates(record)) {
          // Neither the crossings nor the record's leaving changes the beam below it.
          const DL_Node<Record*>* next = entry->next;
          fIter.tonode(entry);
          if (type == NODELINK && Process_PointToLink_Crossings() > 0) found = true;
          record->GetLine()->ProcessCrossings(links);
          Leave();
          entry = next;
        } else {
          if (YspBelow(record, y)) break;
          entry = entry->next;
        }
      }
      fIter.tonode(entry);
      // A link still to be visited here comes next in the place of the records that left:
      // Enter settles the pair above it, or FindNew before a vertical link, which enters
      // no record. When none comes there, the pair is settled now. (Splitting the links
      // that left changes no link here that is to be visited.)
      if (fUnsettled && (fIter.previtem() != fUnsettled || fCurrent->GetNumberOfLinks() == most)) Settle();
      return found;
    }
  }
  return found;
}

bool ScanBeam::FindNew(SCANTYPE type, TDLI<KBoolLink>* links, bool& holes) {
  bool found = false;
  fNewRecords = 0;
  fCurrent = links->item()->GetBeginNode();
  // The links are taken as repeated GetBinHighest(false) calls take them: handling one
  // never adds an unvisited link at this node, so their order can be computed once.
  KBoolLink* ordered[16];
  int32 orderedCount = fCurrent->UnvisitedBySlope(ordered, 16);
  const bool fallback = orderedCount > 16;
  int32 next = 0;
  KBoolLink* link;
  for (;;) {
    if (fallback) {
      link = fCurrent->GetBinHighest(false);
    } else {
      link = nullptr;
      while (next < orderedCount) {
        KBoolLink* candidate = ordered[next++];
        if (!candidate->BeenHere() &&
            (candidate->GetBeginNode() == fCurrent || candidate->GetEndNode() == fCurrent)) {
          link = candidate;
          break;
        }
      }
    }
    if (!link) break;
    if (IsVertical(link) && type != GENLR && type != INOUTLIST) {
      Settle();
      if (type == LINKLINK) {
        KBoolLine line(link, fEngine);
        line.CalculateLineParameters();
        if (Process_LinkToLink_Flat(&line) > 0) found = true;
        line.ProcessCrossings(links);
      } else if (type == NODELINK) {
        RecordHolder holder(new (fEngine->GetPool()) Record(link, fEngine));
        Record* record = holder.Release();
        record->SetYsp(fCurrent->GetY());
        record->SetYspStep(fStep);
        record->Set_Flags();
        try {
          record->SetEntry(fIter.insbefore(record));
        } catch (...) {
          delete record;
          throw;
        }
        fIter.prev();
        const int32 added = Process_PointToLink_Crossings();
        fIter.remove();  // back on the insertion point
        delete record;
        if (added > 0) found = true;
      }
      // LINKHOLES: nothing for a vertical link.
    } else {
      if (fOrderKnown) fOrder.Reserve(fOrder.Count() + 1);
      Record* record = new (fEngine->GetPool()) Record(link, fEngine);
      record->SetYsp(fCurrent->GetY());
      record->SetYspStep(fStep);
      // Serials serve the proofs and skip lists of the node and crossing sweeps only.
      if (type == NODELINK || type == LINKLINK) record->SetSerial(++fSerials);
      record->Set_Flags();
      try {
        Enter(record);
      } catch (...) {
        delete record;
        throw;
      }
      ++fNewRecords;
      switch (type) {
        case NODELINK:
          fIter.prev();
          if (Process_PointToLink_Crossings() > 0) found = true;
          fIter.next();
          break;
        case LINKLINK:
          break;
        case GENLR: {
          fIter.prev();
          // The increment bit depends on the link alone (Generate_INOUT), so the side
          // sweep gives it here instead of a sweep of its own.
          if (fEngine->GetWindingRule()) Generate_INOUT(link->GetGraphNum());
          Record* above = fIter.previtem();
          if (record->Calc_Left_Right(above)) {
            Leave();
            --fNewRecords;
          } else {
            fIter.next();
          }
          break;
        }
        case LINKHOLES:
          fIter.prev();
          if (ProcessHoles(true, links)) holes = true;
          fIter.next();
          break;
        case INOUTLIST:
          fIter.prev();
          Generate_INOUT(link->GetGraphNum());
          fIter.next();
          break;
      }
    }
    link->SetBeenHere();
  }
  return found;
}

int32 ScanBeam::Process_PointToLink_Crossings() {
  if (fCrossedAt == fCurrent) return 0;
  fCrossedAt = fCurrent;
  if (fBeam.count() <= 1) return 0;
  int32 added = 0;
  const B_INT marge = fEngine->GetInternalMarge();
  const B_INT y = fCurrent->GetY();
  const DL_Node<Record*>* root = fBeam.Root();
  const DL_Node<Record*>* at = fIter.hitroot() ? root : fIter.item()->Entry();
  for (const DL_Node<Record*>* entry = at->prev; entry != root; entry = entry->prev) {
    Record* record = entry->item;
    if (YspAbove(record, y + marge)) break;
    if (!record->HasEnd(fCurrent)) {
      record->GetLine()->AddCrossing(fCurrent);
      ++added;
    }
  }
  for (const DL_Node<Record*>* entry = at->next; entry != root; entry = entry->next) {
    Record* record = entry->item;
    if (YspBelow(record, y - marge)) break;
    if (!record->HasEnd(fCurrent)) {
      record->GetLine()->AddCrossing(fCurrent);
      ++added;
    }
  }
  return added;
}

int32 ScanBeam::Process_LinkToLink_Flat(KBoolLine* line) {
  int32 added = 0;
  const KBoolLink* vertical = line->GetLink();
  const Node* a = vertical->GetBeginNode();
  const Node* b = vertical->GetEndNode();
  const B_INT marge = fEngine->GetInternalMarge();
  const B_INT lower = bmin(a->GetY(), b->GetY());
  const B_INT upper = bmax(a->GetY(), b->GetY());
  DL_Iter<Record*> walk(&fBeam);
  for (walk.tohead(); !walk.hitroot(); walk.next()) {
    Record* record = walk.item();
    if (!record->IsVertical() && record->MinY() >= upper + marge) continue;  // its ysp too
    const B_INT ysp = YspOf(record);
    if (ysp < lower - marge) break;
    if (ysp > lower - marge && ysp < upper + marge) {
      const KBoolLink* link = record->GetLink();
      const Node* begin = link->GetBeginNode();
      const Node* end = link->GetEndNode();
      if (begin != a && begin != b && end != a && end != b) {
        Node* crossing = line->AddCrossing(fCurrent->GetX(), ysp, fCurrent->GetElevation());
        record->GetLine()->AddCrossing(crossing);
        ++added;
      }
    }
  }
  return added;
}

void ScanBeam::Generate_INOUT(int32 graphNumber) {
  // The increment bit is taken from the link's own direction (the plain winding number
  // of the clockwise-made contours). Giving a link the bit when it runs the same way as
  // the topmost link of its contour in the beam at the moment of an insertion gives the
  // same result on a simple contour made clockwise, whose topmost link always runs
  // towards larger x. For a self-crossing contour (a figure eight whose lobes are topmost
  // at different x) that rule would flip one lobe from one slice to the next, count it
  // inside on one side of a link and outside on the other, and the extraction would then
  // fail.
  (void)graphNumber;
  Record* record = fIter.item();
  record->GetLink()->SetInc(record->Direction() == 1);
}

bool ScanBeam::BridgeHoles(bool atInsert, TDLI<KBoolLink>* links) {
  Record* record = fIter.item();
  KBoolLink* link = record->GetLink();
  KBoolLine* line = record->GetLine();
  if (line->HasCrossings()) {
    line->CalculateLineParameters();  // from the link's nodes before the bridges move it
    SortTheBeam(atInsert);
    Node* crossing;
    while ((crossing = line->TakeFirstCrossing()) != nullptr) {
      const B_INT y = line->Calculate_Y(crossing->GetX());
      Node* left = link->GetBeginNode()->GetX() < link->GetEndNode()->GetX() ? link->GetBeginNode() : link->GetEndNode();
      Node* middle = new (fEngine->GetPool()) Node(crossing->GetX(), y, left->GetElevation(), fEngine);
      KBoolLink* toMiddle = nullptr;
      KBoolLink* down = nullptr;
      KBoolLink* up = nullptr;
      try {
        toMiddle = new (fEngine->GetPool()) KBoolLink(0, left, middle, fEngine);
        links->insbegin(toMiddle);
      } catch (...) {
        delete toMiddle;  // a link not yet in the list
        throw;
      }
      // From here on the new node has a link, so the graph owns it.
      try {
        down = new (fEngine->GetPool()) KBoolLink(0, middle, crossing, fEngine);
        links->insbegin(down);
      } catch (...) {
        delete down;
        throw;
      }
      try {
        up = new (fEngine->GetPool()) KBoolLink(0, crossing, middle, fEngine);
        links->insbegin(up);
      } catch (...) {
        delete up;
        throw;
      }
      link->Replace(left, middle);
      record->RefreshEnds();
      down->SetBridge(true);
      up->SetBridge(true);
      for (KBoolLink* made : {toMiddle, down, up}) {
        made->SetHole(link->GetHole());
        made->TakeOverOperationFlags(link);
      }
    }
  }
  if (link->IsTopHole()) SortTheBeam(atInsert);
  if (link->IsTopHole() && fIter.previtem() != nullptr) {
    Node* corner;
    if (atInsert) {
      if (link->GetEndNode()->GetY() < link->GetBeginNode()->GetY()) return false;
      corner = link->GetEndNode();
    } else {
      corner = link->GetBeginNode();
    }
    fIter.prev();
    fIter.item()->GetLine()->AddCrossing(corner);
    const KBoolLink* above = fIter.item()->GetLink();
    KeepHoleSweepTo(bmax(above->GetBeginNode()->GetX(), above->GetEndNode()->GetX()));
    fIter.next();
    link->SetTopHole(false);
    return true;
  }
  return false;
}

bool SwapCrosses(const Record* a, const Record* b) {
  if (a->Equal(b)) return false;
  // Two links that share one node meet only there (collinear overlaps are split by the
  // node sweeps before), so their swap is no crossing. Crossing them would go wrong: the
  // record order breaks ties at the shared node by the far ends' heights, which reports
  // a swap whenever the far ends disagree with the slopes, and the computed "crossing",
  // cut to whole steps, is a new node beside the shared one. The next merge folds it
  // back, so the crossing passes would never settle.
  const KBoolLink* la = a->GetLink();
  const KBoolLink* lb = b->GetLink();
  if (la->GetBeginNode() == lb->GetBeginNode() || la->GetBeginNode() == lb->GetEndNode() ||
      la->GetEndNode() == lb->GetBeginNode() || la->GetEndNode() == lb->GetEndNode())
    return false;
  return true;
}

bool swap_crossing_normal(Record* a, Record* b) {
  if (!SwapCrosses(a, b)) return false;
  a->GetLine()->Intersect_simple(b->GetLine());
  return true;
}

}  // namespace kbool
