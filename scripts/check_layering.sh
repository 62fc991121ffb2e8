#!/usr/bin/env bash
# Checks the layering of the program's own code, driven by the table of libraries below.
#
# Over the sources: each file belongs to the library whose folder holds it (the innermost one,
# so platform/host is the host's, not the platform's). A file includes headers of its own
# library and of the libraries it may use, never of another, and never by a relative path that
# leaves its library's folder ("../workspace/top_bar.h" bypasses the include roots the build
# gives each library). System headers (SDL, X11, POSIX, ...) lie in the compiler's own search
# path, where the build cannot refuse them: each belongs to a system library, which a library
# may include only when its row names that system library.
#
# Over a build tree (when one is given): every symbol a library leaves undefined (nm -u of its
# archive) must be defined by the library itself, by a library it may use, or by a system
# library its row names. Every library may use the standard C and C++ libraries: the C++
# library, the compiler's runtime, the sanitizers' hooks and the ISO C functions of the C
# library. The rest of the C library (POSIX and GNU: ::secure_getenv, &::setenv, ...) is a
# system library of its own, "posix". This also refuses a call into a library above: its
# definition is in no library the caller may use.
#
# Tests, benchmarks and fuzz targets are harnesses (temporary folders, child processes, private
# X servers): they are not checked, and no library includes their headers.
#
# Usage: scripts/check_layering.sh [repository root [build tree]]
#   (default: this script's repository, sources only)
set -uo pipefail

# The libraries, one row each:
#   name     the CMake target: its archive lib<name>.a in the build tree (or its shared library
#            lib<name>.so, or for an executable the objects of CMakeFiles/<name>.dir)
#   folders  the folders (or single files) of the repository that hold its sources
#   uses     the libraries it may use, and what they may use in turn; a path names a single
#            header of another library that it may include without using that library
#   system   the system libraries it may use (the table SYSTEM below), besides the standard
#            C and C++ libraries
LAYERS='
# name            | folders       | uses                                                         | system
lmv_engine        | engine        |                                                              |
lmv_formats       | formats       | lmv_engine                                                   | zlib
lmv_host          | platform/host | lmv_engine                                                   | posix sdl x11 magick
lmv_platform      | platform      | lmv_host lmv_engine                                          | sdl
lmv_app           | app           | lmv_engine lmv_platform                                      |
lmv_workspace     | workspace     | lmv_app                                                      |
lmv_storage       | storage       | lmv_workspace lmv_formats                                    |
lmv               | program       | lmv_storage                                                  |
lmvdll            | tabletbridge  | platform/tablet_bridge.h                                     | posix x11 xi
lmv_gfx_generator | assets        | lmv_engine platform/glyph_metrics.h platform/targa_picture.h |
'

# The harnesses: folders of the repository that no library includes from and that are not
# checked themselves.
HARNESSES='tests bench fuzz'

# Headers of POSIX and of the Linux system interface; the standard C and C++ headers (signal.h
# and time.h among them) are not: their POSIX functions are found by symbol.
POSIX_HEADERS='(aio|arpa/[a-z_/]+|cpio|dirent|dlfcn|fcntl|fmtmsg|fnmatch|ftw|glob|grp|iconv|langinfo|libgen|linux/[a-z_/0-9]+|monetary|mqueue|ndbm|net/[a-z_]+|netdb|netinet/[a-z_]+|nl_types|poll|pthread|pwd|regex|sched|search|semaphore|spawn|strings|stropts|sys/[a-z_]+|syslog|tar|termios|trace|ulimit|unistd|utime|utmpx|wordexp|execinfo|err|error|getopt|malloc|mntent|paths|pty|shadow|ucontext)\.h'

# The system libraries a row may name:
#   name | the shared libraries that define its symbols | its headers (a pattern of the path in
#   #include <...>)
# ImageMagick is opened at run time (platform/host/image_library.cpp), so no symbol of it is
# linked: only its headers are the host's.
SYSTEM='
posix  | libc.so.6 libm.so.6 | '"$POSIX_HEADERS"'
sdl    | libSDL-1.2.so.0     | SDL[A-Za-z0-9_]*\.h
x11    | libX11.so.6         | X11/.*
xi     | libXi.so.6          | X11/extensions/XI.*
zlib   | libz.so.1           | (zlib|zconf)\.h
magick |                     | (magick|MagickCore|wand|MagickWand)/.*
'

# The functions of the ISO C library (C17): every library may call them. The math functions
# come in double, float (f) and long double (l).
ISO_C_MATH='acos asin atan atan2 cos sin tan acosh asinh atanh cosh sinh tanh exp exp2 expm1 frexp
ilogb ldexp log log10 log1p log2 logb modf scalbn scalbln cbrt fabs hypot pow sqrt erf erfc lgamma
tgamma ceil floor nearbyint rint lrint llrint round lround llround trunc fmod remainder remquo
copysign nan nextafter nexttoward fdim fmax fmin fma cabs cacos cacosh carg casin casinh catan
catanh ccos ccosh cexp cimag clog conj cpow cproj creal csin csinh csqrt ctan ctanh'
ISO_C_FUNCTIONS='isalnum isalpha isblank iscntrl isdigit isgraph islower isprint ispunct isspace
isupper isxdigit tolower toupper feclearexcept fegetexceptflag feraiseexcept fesetexceptflag
fetestexcept fegetround fesetround fegetenv feholdexcept fesetenv feupdateenv imaxabs imaxdiv
strtoimax strtoumax wcstoimax wcstoumax setlocale localeconv setjmp longjmp signal raise remove
rename tmpfile tmpnam fclose fflush fopen freopen setbuf setvbuf fprintf fscanf printf scanf
snprintf sprintf sscanf vfprintf vfscanf vprintf vscanf vsnprintf vsprintf vsscanf fgetc fgets
fputc fputs getc getchar putc putchar puts ungetc fread fwrite fgetpos fseek fsetpos ftell rewind
clearerr feof ferror perror atof atoi atol atoll strtod strtof strtold strtol strtoll strtoul
strtoull rand srand aligned_alloc calloc free malloc realloc abort atexit at_quick_exit exit _Exit
getenv quick_exit system bsearch qsort abs labs llabs div ldiv lldiv mblen mbtowc wctomb mbstowcs
wcstombs memcpy memmove strcpy strncpy strcat strncat memcmp strcmp strcoll strncmp strxfrm memchr
strchr strcspn strpbrk strrchr strspn strstr strtok memset strerror strlen call_once cnd_broadcast
cnd_destroy cnd_init cnd_signal cnd_timedwait cnd_wait mtx_destroy mtx_init mtx_lock mtx_timedlock
mtx_trylock mtx_unlock thrd_create thrd_current thrd_detach thrd_equal thrd_exit thrd_join
thrd_sleep thrd_yield tss_create tss_delete tss_get tss_set clock difftime mktime time
timespec_get asctime ctime gmtime localtime strftime mbrtoc16 c16rtomb mbrtoc32 c32rtomb fwprintf
fwscanf swprintf swscanf vfwprintf vfwscanf vswprintf vswscanf vwprintf vwscanf wprintf wscanf
fgetwc fgetws fputwc fputws fwide getwc getwchar putwc putwchar ungetwc wcstod wcstof wcstold
wcstol wcstoll wcstoul wcstoull wcscpy wcsncpy wmemcpy wmemmove wcscat wcsncat wcscmp wcscoll
wcsncmp wcsxfrm wmemcmp wcschr wcscspn wcspbrk wcsrchr wcsspn wcsstr wcstok wmemchr wcslen wmemset
wcsftime btowc wctob mbsinit mbrlen mbrtowc wcrtomb mbsrtowcs wcsrtombs iswalnum iswalpha iswblank
iswcntrl iswdigit iswgraph iswlower iswprint iswpunct iswspace iswupper iswxdigit iswctype wctype
towlower towupper towctrans wctrans stdin stdout stderr'
# What the standard headers and the compiler turn standard code into: errno, assert, the
# <cctype> tables, MB_CUR_MAX, setjmp, static and thread-local objects, the stack protector,
# sin and cos of one angle, and the thread primitives the C++ library's headers call inline for
# std::mutex, std::condition_variable, std::call_once, thread-local keys and thread ids. The
# C library's checked and ISO-conforming entry points of the ISO functions (__memcpy_chk,
# __isoc99_sscanf) are taken with them.
STANDARD_RUNTIME='__errno_location __assert_fail __ctype_b_loc __ctype_tolower_loc
__ctype_toupper_loc __ctype_get_mb_cur_max _setjmp __cxa_atexit __cxa_finalize
__cxa_thread_atexit_impl __dso_handle __tls_get_addr __libc_single_threaded __stack_chk_fail
_GLOBAL_OFFSET_TABLE_ __gmon_start__ _ITM_registerTMCloneTable _ITM_deregisterTMCloneTable sincos
sincosf sincosl pthread_mutex_lock pthread_mutex_unlock pthread_mutex_trylock
pthread_mutex_timedlock pthread_mutex_clocklock pthread_once pthread_cond_broadcast
pthread_cond_signal pthread_cond_wait pthread_cond_timedwait pthread_cond_clockwait
pthread_cond_destroy pthread_key_create pthread_key_delete pthread_getspecific
pthread_setspecific pthread_self pthread_equal sched_yield'
# The standard C++ library and the compiler's runtime, whose every symbol is standard.
STANDARD_LIBRARIES='libstdc++.so.6 libgcc_s.so.1 libgcc.a'

ROOT=$(cd "${1:-$(dirname "$0")/..}" && pwd) || exit 2
BUILD=''
if [ $# -ge 2 ]; then
    BUILD=$(cd "$2" && pwd) || exit 2
fi
cd "$ROOT" || exit 2

trim() {
    local s=$1
    s=${s#"${s%%[![:space:]]*}"}
    printf '%s' "${s%"${s##*[![:space:]]}"}"
}

# ---- The table, read ----
NAMES=()
declare -A FOLDERS USES HEADERS SETS SYSTEM_LIBRARIES SYSTEM_HEADERS
while IFS='|' read -r set libraries headers; do
    set=$(trim "$set")
    [ -z "$set" ] && continue
    SYSTEM_LIBRARIES[$set]=$(trim "$libraries")
    SYSTEM_HEADERS[$set]=$(trim "$headers")
done <<<"$SYSTEM"
while IFS='|' read -r name folders uses sets; do
    name=$(trim "$name")
    case "$name" in '' | '#'*) continue ;; esac
    NAMES+=("$name")
    FOLDERS[$name]=$(trim "$folders")
    SETS[$name]=$(trim "$sets")
    USES[$name]=''
    HEADERS[$name]=''
    for use in $uses; do
        case "$use" in
            */*) HEADERS[$name]+=" $use" ;;
            *) USES[$name]+=" $use" ;;
        esac
    done
done <<<"$LAYERS"
for name in "${NAMES[@]}"; do
    for use in ${USES[$name]}; do
        [ -n "${FOLDERS[$use]+x}" ] || { echo "check_layering.sh: $name uses $use, which has no row" >&2; exit 2; }
    done
    for set in ${SETS[$name]}; do
        [ -n "${SYSTEM_LIBRARIES[$set]+x}" ] || { echo "check_layering.sh: $name names $set, no system library" >&2; exit 2; }
    done
done

# The libraries a library may use: those its row names and, in turn, theirs. Layers use each
# other in one direction only: a circle is an error of the table.
declare -A BELOW VISITING
below() {
    local name=$1 use all=''
    [ -n "${BELOW[$name]+x}" ] && return
    if [ -n "${VISITING[$name]+x}" ]; then
        echo "check_layering.sh: the table's libraries use each other in a circle through $name" >&2
        exit 2
    fi
    VISITING[$name]=1
    for use in ${USES[$name]}; do
        below "$use"
        all+=" $use ${BELOW[$use]}"
    done
    BELOW[$name]=$(printf '%s\n' $all | sort -u | tr '\n' ' ')
}
for name in "${NAMES[@]}"; do below "$name"; done

failed=0

# ---- Over the sources ----
# The rows for awk: name|folders|libraries below|single headers|system libraries
rows=''
folders=()
for name in "${NAMES[@]}"; do
    rows+="$name|${FOLDERS[$name]}|${BELOW[$name]}|${HEADERS[$name]}|${SETS[$name]}"$'\n'
    folders+=(${FOLDERS[$name]})
done
system_rows=''
for set in "${!SYSTEM_HEADERS[@]}"; do
    system_rows+="$set|${SYSTEM_HEADERS[$set]}"$'\n'
done

# Every file of the libraries' folders (a quoted include may name one relative to its own), and
# the include lines of their C++ sources.
files=$(find "${folders[@]}" -type f 2>/dev/null | sort -u)
sources=$(printf '%s\n' "$files" | grep -E '\.(cpp|h)$')
include_lines=''
if [ -n "$sources" ]; then
    include_lines=$(printf '%s\n' "$sources" | tr '\n' '\0' |
        xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]')
fi

source_report=$(
    {
        printf '%s\n' "$files"
        echo '--'
        printf '%s\n' "$include_lines"
    } | ROWS="$rows" SYSTEM_ROWS="$system_rows" HARNESSES="$HARNESSES" awk '
    function owner(path,    best, n, i, f) {
        best = ""; n = 0
        for (i = 1; i <= folder_count; ++i) {
            f = folder_path[i]
            if ((path == f || substr(path, 1, length(f) + 1) == f "/") && length(f) > n) {
                best = folder_owner[i]; n = length(f)
            }
        }
        return best
    }
    # The path with "." and ".." resolved; "" when it climbs out of the repository.
    function normal(path,    parts, n, i, out, depth, stack) {
        n = split(path, parts, "/"); depth = 0
        for (i = 1; i <= n; ++i) {
            if (parts[i] == "" || parts[i] == ".") continue
            if (parts[i] == "..") { if (depth == 0) return ""; --depth; continue }
            stack[++depth] = parts[i]
        }
        out = ""
        for (i = 1; i <= depth; ++i) out = out (i > 1 ? "/" : "") stack[i]
        return out
    }
    function may_use(library, other) { return library == other || ((library SUBSEP other) in below) }
    function single_header(library, path,    n, i, h) {
        n = split(headers[library], h, " ")
        for (i = 1; i <= n; ++i) if (path == h[i] || substr(path, 1, length(h[i]) + 1) == h[i] "/") return 1
        return 0
    }
    function refuse(what) { print what "|" location ": " text }
    function system_header(library, path,    set, allowed, found, which) {
        found = 0; allowed = 0; which = ""
        for (set in system_pattern) {
            if (path ~ ("^" system_pattern[set] "$")) {
                found = 1
                if ((library SUBSEP set) in sets) allowed = 1
                else which = which (which == "" ? "" : ", ") set
            }
        }
        if (found && !allowed) refuse(library " includes a system header of " which)
    }
    BEGIN {
        n = split(ENVIRON["ROWS"], row, "\n")
        for (r = 1; r <= n; ++r) {
            if (row[r] == "") continue
            split(row[r], field, "|")
            m = split(field[2], f, " ")
            for (i = 1; i <= m; ++i) { folder_path[++folder_count] = f[i]; folder_owner[folder_count] = field[1] }
            m = split(field[3], f, " ")
            for (i = 1; i <= m; ++i) below[field[1], f[i]] = 1
            headers[field[1]] = field[4]
            m = split(field[5], f, " ")
            for (i = 1; i <= m; ++i) sets[field[1], f[i]] = 1
        }
        n = split(ENVIRON["SYSTEM_ROWS"], row, "\n")
        for (r = 1; r <= n; ++r) {
            if (row[r] == "") continue
            bar = index(row[r], "|")
            if (bar < length(row[r])) system_pattern[substr(row[r], 1, bar - 1)] = substr(row[r], bar + 1)
        }
        n = split(ENVIRON["HARNESSES"], f, " ")
        for (i = 1; i <= n; ++i) harness[f[i]] = 1
        reading_files = 1
    }
    reading_files && $0 == "--" { reading_files = 0; next }
    reading_files { exists[$0] = 1; next }
    $0 == "" { next }
    {
        # file:line:text
        colon = index($0, ":"); file = substr($0, 1, colon - 1)
        rest = substr($0, colon + 1); colon = index(rest, ":")
        location = file ":" substr(rest, 1, colon - 1); text = substr(rest, colon + 1)
        library = owner(file)
        included = text; sub(/^[ \t]*#[ \t]*include[ \t]*/, "", included)
        quoted = substr(included, 1, 1) == "\""
        included = substr(included, 2); end = index(included, quoted ? "\"" : ">")
        if (end == 0) next
        path = substr(included, 1, end - 1)
        folder = file; sub(/\/[^\/]*$/, "", folder)
        if (quoted) {
            relative = normal(folder "/" path)
            if (path ~ /(^|\/)\.\.?(\/|$)/ || (relative in exists)) {
                # Found beside the including file, where the compiler looks first.
                if (relative == "" || owner(relative) != library)
                    refuse("Relative includes out of the library'"'"'s folder (include from the repository root)")
                next
            }
        }
        other = owner(path)
        if (other == "") {
            first = path; sub(/\/.*$/, "", first)
            if (path ~ /\// && (first in harness)) refuse(library " includes a header of the harness folder " first)
            else system_header(library, path)
            next
        }
        if (!may_use(library, other) && !single_header(library, path))
            refuse(library " includes a header of " other ", which it may not use")
    }' | sort
)
if [ -n "$source_report" ]; then
    printf '%s\n' "$source_report" | awk -F'|' '
        $1 != heading { heading = $1; print heading ":" }
        { print "  " substr($0, length($1) + 2) }'
    failed=1
fi

# ---- Over the build tree: the symbols each library leaves undefined ----
if [ -n "$BUILD" ]; then
    work=$(mktemp -d "${TMPDIR:-/tmp}/lmv_layering_XXXXXX") || exit 2
    trap 'rm -rf "$work"' EXIT

    system_library() {
        local path
        path=$(${CXX:-c++} -print-file-name="$1")
        if [ "$path" = "$1" ] || [ ! -e "$path" ]; then
            echo "check_layering.sh: no system library $1 to check against" >&2
            return 1
        fi
        printf '%s\n' "$path"
    }
    # The global symbols a shared library (its dynamic symbols) or archive defines, one a line.
    defined_by() {
        case "$1" in
            *.so | *.so.*) nm -D --defined-only "$1" | awk 'NF >= 3 { sub(/@.*/, "", $3); print $3 }' ;;
            *) nm -P -g --defined-only "$@" 2>/dev/null | awk 'NF >= 2 && $1 !~ /:$/ { print $1 }' ;;
        esac
    }

    # The symbols each system library set defines, to system.<set>.
    standard_set() {
        for name in $ISO_C_MATH; do printf '%s\n%sf\n%sl\n' "$name" "$name" "$name"; done
        for name in $ISO_C_FUNCTIONS; do printf '%s\n__%s_chk\n__isoc99_%s\n__isoc23_%s\n' "$name" "$name" "$name" "$name"; done
        printf '%s\n' $STANDARD_RUNTIME
        system_set $STANDARD_LIBRARIES
    }
    system_set() {
        local library path
        for library in "$@"; do
            path=$(system_library "$library") || return 1
            defined_by "$path" || return 1
        done
    }
    jobs=()
    (standard_set | sort -u >"$work/system.standard") &
    jobs+=($!)
    for set in "${!SYSTEM_LIBRARIES[@]}"; do
        (system_set ${SYSTEM_LIBRARIES[$set]} | sort -u >"$work/system.$set") &
        jobs+=($!)
    done

    built=$(find "$BUILD" \( -name '*.a' -o -name '*.so' -o -name '*.o' \) -type f 2>/dev/null)
    # Writes the library's defined symbols to defined.<name> and its undefined ones, with the
    # object that uses each, to undefined.<name> ("symbol object" a line).
    # The newest, where a folder that moved left an old one behind.
    newest() {
        local found
        found=$(printf '%s\n' "$built" | grep -E "$1")
        [ -n "$found" ] && printf '%s\n' "$found" | tr '\n' '\0' | xargs -0 ls -t | head -n 1
    }
    read_library() {
        local name=$1 archive shared newest_object objects
        archive=$(newest "/lib${name}\\.a$")
        shared=$(newest "/lib${name}\\.so$")
        if [ -n "$archive" ]; then
            defined_by "$archive" >"$work/defined.$name"
            nm -A -P -u "$archive" | sed -E 's/^.*\[([^]]*)\]: ([^ ]+) .*$/\2 \1/' >"$work/undefined.$name"
        elif [ -n "$shared" ]; then
            defined_by "$shared" >"$work/defined.$name"
            nm -D --undefined-only "$shared" |
                awk -v where="${shared##*/}" '{ sub(/@.*/, "", $NF); print $NF, where }' >"$work/undefined.$name"
        else
            newest_object=$(newest "/CMakeFiles/${name}\\.dir/")
            if [ -z "$newest_object" ]; then
                echo "check_layering.sh: nothing of $name in $BUILD: build it first" >&2
                return 1
            fi
            mapfile -t objects < <(printf '%s\n' "$built" | grep -F "${newest_object%/CMakeFiles/*}/CMakeFiles/$name.dir/")
            defined_by "${objects[@]}" >"$work/defined.$name"
            nm -A -P -u "${objects[@]}" | sed -E 's/^(.*\/)?([^/:]+): ([^ ]+) .*$/\3 \2/' >"$work/undefined.$name"
        fi
    }
    for name in "${NAMES[@]}"; do
        read_library "$name" &
        jobs+=($!)
    done
    for job in "${jobs[@]}"; do wait "$job" || exit 2; done

    symbol_report=$(
        for name in "${NAMES[@]}"; do
            allowed=("$work/system.standard" "$work/defined.$name")
            for set in ${SETS[$name]}; do allowed+=("$work/system.$set"); done
            for use in ${BELOW[$name]}; do allowed+=("$work/defined.$use"); done
            awk -v name="$name" '
                FILENAME != "-" { allowed[$1] = 1; next }
                !($1 in allowed) && $1 !~ /^__(asan|ubsan|lsan|sanitizer)_/ { print name ": " $2 " uses " $1 }
            ' "${allowed[@]}" - <"$work/undefined.$name"
        done | sort -u | c++filt
    )
    if [ -n "$symbol_report" ]; then
        echo "Symbols a library uses that no library it may use defines: a call into a layer above, or"
        echo "a system library its row does not name (\"posix\" is the C library beyond ISO C):"
        printf '%s\n' "$symbol_report" | sed 's/^/  /'
        failed=1
    fi
fi

if [ "$failed" -ne 0 ]; then
    echo "Layering check failed: move the code behind platform/host/ or out of the engine, include" \
        "from the repository root, or reach the layer above through an interface of the lower one." >&2
    exit 1
fi
if [ -n "$BUILD" ]; then
    echo "Layering check passed (sources and symbols)."
else
    echo "Layering check passed (sources)."
fi
