# Sourced: one EXIT trap per script, to which each step adds what undoes it; an interrupt or
# a termination ends the script through that trap too.
morvane_on_exit() {
  local previous
  previous="$(trap -p EXIT)"
  previous="${previous#trap -- \'}"
  previous="${previous%\' EXIT}"
  previous="${previous//\'\\\'\'/\'}"
  # The newest step is undone first.
  trap "$1${previous:+; $previous}" EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}
