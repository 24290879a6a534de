# The explorer page's examples: web/examples/gallery.json written into the page as links (each
# a lesson, opened by one click), and the files they come from copied into the site's
# examples/ for the desktop. Sets explorer_gallery to the page's section.

set(examples_dir ${CMAKE_CURRENT_LIST_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${examples_dir}/gallery.json)
file(READ ${examples_dir}/gallery.json gallery_json)

function(gallery_html_text out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A file of the gallery, beside the site's pages, and the link that downloads it.
function(gallery_file out name)
  configure_file(${examples_dir}/${name} ${PATHDEMO_SITE_DIR}/examples/${name} COPYONLY)
  set(${out} "<a href=\"examples/${name}\" download><code>${name}</code></a>" PARENT_SCOPE)
endfunction()

set(items "")
string(JSON count LENGTH "${gallery_json}" examples)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON id GET "${gallery_json}" examples ${i} id)
  string(JSON title GET "${gallery_json}" examples ${i} title)
  string(JSON teaches GET "${gallery_json}" examples ${i} teaches)
  gallery_html_text(title "${title}")
  gallery_html_text(teaches "${teaches}")
  string(JSON map ERROR_VARIABLE no_map GET "${gallery_json}" examples ${i} map)
  if(no_map)
    string(JSON link GET "${gallery_json}" examples ${i} link)
    gallery_html_text(link "${link}")
    set(files "")
    string(JSON grid ERROR_VARIABLE no_grid GET "${gallery_json}" examples ${i} grid)
    if(NOT no_grid)
      gallery_file(download ${grid})
      set(files " (${download})")
    endif()
    string(APPEND items "<li data-example=\"${id}\"><a href=\"#${link}\">${title}</a>${files}: "
           "${teaches}</li>\n")
  else()
    string(JSON scenarios GET "${gallery_json}" examples ${i} scenarios)
    gallery_file(map_link ${map})
    gallery_file(scenarios_link ${scenarios})
    string(JSON problems LENGTH "${gallery_json}" examples ${i} problems)
    math(EXPR last_problem "${problems} - 1")
    set(problem_links "")
    foreach(p RANGE ${last_problem})
      string(JSON link GET "${gallery_json}" examples ${i} links ${p})
      gallery_html_text(link "${link}")
      foreach(field RANGE 3)
        string(JSON c${field} GET "${gallery_json}" examples ${i} problems ${p} ${field})
      endforeach()
      string(APPEND problem_links
             " <a href=\"#${link}\" data-problem=\"${p}\">(${c0},${c1}) to (${c2},${c3})</a>")
    endforeach()
    string(APPEND items "<li data-example=\"${id}\"><b>${title}</b> (${map_link}, "
           "${scenarios_link}): ${teaches} Its problems:${problem_links}.</li>\n")
  endif()
endforeach()

set(explorer_gallery "<section id=\"examples\" aria-labelledby=\"examples-heading\">
<h2 id=\"examples-heading\">Examples</h2>
<p class=\"lesson-note\">Each example opens here with one click, as a lesson; each is also a
link to send or bookmark. The grid files are the desktop's.</p>
<ul class=\"example-list\">
${items}</ul>
</section>
")
