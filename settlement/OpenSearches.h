#pragma once
// How a window of another subsystem reaches the open-accounts searches
// without linking their forms: by the names they are registered under, and
// through ControlBox, which both implement.
namespace OpenSearches {

inline constexpr const char* kPayables = "BUSCON";
inline constexpr const char* kReceivables = "BUSCON1";

class ControlBox {
 public:
  virtual ~ControlBox() = default;
  // Forgets the code of "BUSCA POR CONTROLE:", so leaving that box opens
  // nothing until a code is typed again.
  virtual void esqueceControle() = 0;
};

}  // namespace OpenSearches
