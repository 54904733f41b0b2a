#!/usr/bin/env bash
# Checks two rules of the room server's layout and fails naming what breaks them:
# - No type name (class, struct, union, enum, using alias) is defined both in server/ or maker/
#   (VantorMaker, which links server/http) and in a folder of the player program, even in another namespace: test programs and benchmarks that
#   link both sides must never hold two definitions of one name, which no compiler reports.
# - server/http (the library vantor_http) includes nothing of ours outside server/http, so any
#   program can serve pages with it without the rooms or the game.
# Usage: type-names-check.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

client=()
for folder in table view lobby ui platform services update setup; do
    [ -d "$folder" ] && client+=("$folder")
done

# The type names defined in the given folders, one a line, as "name<TAB>file".
definitions() {
    grep -rnE --include='*.h' --include='*.cpp' \
        '^[[:space:]]*((class|struct|union|enum([[:space:]]+(class|struct))?)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*([[:space:]]+final)?[[:space:]]*(:[^:].*|:|\{.*)?$|using[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=)' \
        "$@" |
        sed -E 's/^([^:]+):[0-9]+:[[:space:]]*(class|struct|union|enum([[:space:]]+(class|struct))?|using)[[:space:]]+([A-Za-z_][A-Za-z0-9_]*).*/\5\t\1/' |
        sort -u
}

failed=0
server_names=$(definitions server maker | cut -f1 | sort -u)
client_names=$(definitions "${client[@]}" | cut -f1 | sort -u)
clashes=$(comm -12 <(echo "$server_names") <(echo "$client_names"))
if [ -n "$clashes" ]; then
    failed=1
    echo "type names defined both in server/ or maker/ and in ${client[*]}:"
    for name in $clashes; do
        definitions server maker "${client[@]}" | awk -F'\t' -v n="$name" '$1 == n { print "  " n "  " $2 }'
    done
fi

http_includes=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' server/http | grep -vE '"server/http/' || true)
if [ -n "$http_includes" ]; then
    failed=1
    echo "server/http includes what lies outside it:"
    echo "$http_includes" | sed 's/^/  /'
fi

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "no type name of server/ or maker/ is defined in ${client[*]} ($(echo "$server_names" | wc -l) server names, $(echo "$client_names" | wc -l) client names); server/http includes only server/http"
