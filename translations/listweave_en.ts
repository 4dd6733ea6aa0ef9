<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CommandLine</name>
    <message>
        <source>不是本机文件</source>
        <translation>not a local file</translation>
    </message>
    <message>
        <source>不存在或无法读取</source>
        <translation>missing or unreadable</translation>
    </message>
    <message>
        <source>listweave: 跳过“%1”：%2</source>
        <translation>listweave: skipped “%1”: %2</translation>
    </message>
    <message>
        <source>listweave: 共有 %1 项无法加入</source>
        <translation>listweave: %1 inputs could not be added</translation>
    </message>
    <message>
        <source>无法读取列表文件“%1”：%2</source>
        <translation>cannot read the list file “%1”: %2</translation>
    </message>
    <message>
        <source>列表文件“%1”第 %2 行太长，不是路径</source>
        <translation>line %2 of the list file “%1” is too long to be a path</translation>
    </message>
    <message>
        <source>把网页写入 PAGE 后退出，不打开窗口</source>
        <translation>write the page to PAGE and exit, without a window</translation>
    </message>
    <message>
        <source>从 LIST 读取文件与文件夹，每行一个（- 为标准输入）</source>
        <translation>read files and folders from LIST, one a line (- for standard input)</translation>
    </message>
    <message>
        <source>网页标题</source>
        <translation>the page&apos;s title</translation>
    </message>
    <message>
        <source>表格列数，1 至 99（默认 2）</source>
        <translation>number of table columns, 1 to 99 (default 2)</translation>
    </message>
    <message>
        <source>超链接显示完整路径，而非精减形式</source>
        <translation>show full paths as link texts instead of the short form</translation>
    </message>
    <message>
        <source>超链接写成相对于网页所在文件夹的路径</source>
        <translation>write links relative to the page&apos;s folder</translation>
    </message>
    <message>
        <source>网页背景色，如 #FFC080</source>
        <translation>page background colour, such as #FFC080</translation>
    </message>
    <message>
        <source>标题颜色</source>
        <translation>title colour</translation>
    </message>
    <message>
        <source>表格背景色</source>
        <translation>table background colour</translation>
    </message>
    <message>
        <source>表格边框颜色</source>
        <translation>table border colour</translation>
    </message>
    <message>
        <source>表格文字颜色</source>
        <translation>table text colour</translation>
    </message>
    <message>
        <source>标题字体与字号，如 楷体_GB2312,26.25</source>
        <translation>title font and size, such as 楷体_GB2312,26.25</translation>
    </message>
    <message>
        <source>表格文字字体与字号，如 宋体,14.25</source>
        <translation>table text font and size, such as 宋体,14.25</translation>
    </message>
    <message>
        <source>显示本帮助</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>显示版本</source>
        <translation>show the version</translation>
    </message>
    <message>
        <source>界面语言：zh（中文）或 en（英文）；默认随系统区域设置</source>
        <translation>interface language: zh (Chinese) or en (English); by default the system locale&apos;s</translation>
    </message>
    <message>
        <source>把所列文件交给本会话中以 --join 打开的窗口；没有这样的窗口时打开一个（供文件管理器使用）</source>
        <translation>hand the files to the window that --join opened in this session; open one when there is none (for file managers)</translation>
    </message>
    <message>
        <source>要链接的文件；文件夹表示其中的文件</source>
        <translation>files to link; a folder stands for the files in it</translation>
    </message>
    <message>
        <source>未知的界面语言“%1”：请用 zh 或 en</source>
        <translation>unknown interface language “%1”: use zh or en</translation>
    </message>
    <message>
        <source>选项 --output 的网页文件名为空</source>
        <translation>option --output names an empty page file</translation>
    </message>
    <message>
        <source>命令行有误：%1</source>
        <translation>wrong command line: %1</translation>
    </message>
    <message>
        <source>%1（用 --help 查看用法）</source>
        <translation>%1 (see --help for usage)</translation>
    </message>
    <message>
        <source>表格列数“%1”无效：请输入1至99的整数</source>
        <translation>invalid number of columns “%1”: enter a whole number from 1 to 99</translation>
    </message>
    <message>
        <source>没有可链接的文件，未写入网页</source>
        <translation>no files to link; no page was written</translation>
    </message>
    <message>
        <source>正在读取文件信息 %1/%2</source>
        <translation>Reading file details %1/%2</translation>
    </message>
    <message>
        <source>以 Listweave 生成的网页 PAGE 的文件与样式为起点，选项与所列文件在其上更改、追加</source>
        <translation>start from the files and style of PAGE, a page Listweave wrote; options and the files named change and add to them</translation>
    </message>
    <message>
        <source>列出网页 PAGE 所链接的文件，每行一个路径，然后退出</source>
        <translation>print the files PAGE links, one path a line, and exit</translation>
    </message>
    <message>
        <source>与 --list 一起：每个路径之后是 NUL 字节而非换行，供含换行的文件名使用</source>
        <translation>with --list: end each path with a NUL byte instead of a line break, for names that hold line breaks</translation>
    </message>
    <message>
        <source>网页格式：classic 为传统表格网页（默认），modern 为带缩略图、文件信息与搜索的现代网页</source>
        <translation>page format: classic, the table page (default), or modern, a page of cards with thumbnails, file details and search</translation>
    </message>
    <message>
        <source>超链接一律写成完整路径（现代网页默认只对网页所在文件夹之外的文件如此）</source>
        <translation>write every link as a full path (a modern page does so by default only for files outside its folder)</translation>
    </message>
    <message>
        <source>把分散在不同文件夹中的文件归纳为一个超链接网页。
不带 --output 时打开窗口，并把所列文件加入“已选定文件”；
只列出一个 Listweave 生成的网页时，可选择打开它继续编辑。</source>
        <translation>Gathers files from different folders into one web page of links.
Without --output, opens the window with the files named in “Selected files”;
a single page that Listweave wrote can be opened there to carry it on.</translation>
    </message>
    <message>
        <source>选项 -0 只能与 --list 一起使用</source>
        <translation>-0 can only be used with --list</translation>
    </message>
    <message>
        <source>--list 只列出一个网页，不接受其他文件</source>
        <translation>--list prints one page and takes no other files</translation>
    </message>
    <message>
        <source>无法写出文件列表</source>
        <translation>could not write the list of files</translation>
    </message>
    <message>
        <source>--relative 与 --absolute 只能选一个</source>
        <translation>--relative and --absolute cannot be used together</translation>
    </message>
    <message>
        <source>选项 --join 只用于窗口，不能与 --output 一起使用</source>
        <translation>--join is for the window only, not with --output</translation>
    </message>
    <message>
        <source>--format 的值“%1”不是 classic 或 modern</source>
        <translation>the value “%1” of --format is neither classic nor modern</translation>
    </message>
    <message>
        <source>选项 --%1 只能给出一次</source>
        <translation>option --%1 can be given only once</translation>
    </message>
    <message>
        <source>listweave: “%1”不存在</source>
        <translation>listweave: “%1” is missing</translation>
    </message>
    <message>
        <source>listweave: 无法读取“%1”</source>
        <translation>listweave: cannot read “%1”</translation>
    </message>
    <message>
        <source>选项 %1 只能与 --output 一起使用</source>
        <translation>option %1 can be used only with --output</translation>
    </message>
    <message>
        <source>未知选项 %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>选项 %1 缺少值</source>
        <translation>option %1 lacks a value</translation>
    </message>
    <message>
        <source>--%1 的值“%2”不是 #RRGGBB 形式的颜色</source>
        <translation>the value “%2” of --%1 is not a colour of the form #RRGGBB</translation>
    </message>
    <message>
        <source>--%1 的值“%2”不是“字体名,字号”形式</source>
        <translation>the value “%2” of --%1 is not of the form “FACE,SIZE”</translation>
    </message>
    <message>
        <source>--%1 的值“%2”中的字号不是 14.25 这样的数</source>
        <translation>the size in the value “%2” of --%1 is not a number such as 14.25</translation>
    </message>
    <message>
        <source>--%1 的值“%2”中的字号不在 %3 至 %4 之间</source>
        <translation>the size in the value “%2” of --%1 is not from %3 to %4</translation>
    </message>
    <message>
        <source>选项 %1 不能与 --list 一起使用</source>
        <translation>%1 cannot be used with --list</translation>
    </message>
</context>
<context>
    <name>Drives</name>
    <message>
        <source>/ 根文件系统</source>
        <translation>/ root file system</translation>
    </message>
</context>
<context>
    <name>FontColourDialog</name>
    <message>
        <source>黑色</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>褐红色</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>橄榄色</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>藏青色</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>紫色</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>深青色</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>灰色</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>银色</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>酸橙色</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>紫红色</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>水绿色</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>颜色(&amp;C):</source>
        <translation>&amp;Colour:</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>生成</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>生成以“已选定文件”框内文件为内容的HTML文件</source>
        <translation>Generate an HTML file of the files in “Selected files”</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>退出本软件</source>
        <translation>Exit the program</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>关于软件的作者及版本号等</source>
        <translation>The program&apos;s authors, version and more</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>清除“已选定文件”框内的所有文件</source>
        <translation>Remove every file from “Selected files”</translation>
    </message>
    <message>
        <source>将左侧选定的文件填加至右侧“已选定文件”框内</source>
        <translation>Add the files chosen on the left to “Selected files” on the right</translation>
    </message>
    <message>
        <source>加入选定的文件</source>
        <translation>Add the chosen files</translation>
    </message>
    <message>
        <source>从右侧“已选定文件”框内删除选中的文件</source>
        <translation>Remove the selected files from “Selected files” on the right</translation>
    </message>
    <message>
        <source>删除选中的文件</source>
        <translation>Remove the selected files</translation>
    </message>
    <message>
        <source>请选择文件</source>
        <translation>Choose files</translation>
    </message>
    <message>
        <source>请选择文件：驱动器</source>
        <translation>Choose files: drive</translation>
    </message>
    <message>
        <source>请选择文件：文件夹</source>
        <translation>Choose files: folder</translation>
    </message>
    <message>
        <source>请选择文件：文件</source>
        <translation>Choose files: files</translation>
    </message>
    <message>
        <source>按回车键或双击，把选定的文件加入“已选定文件”</source>
        <translation>Press Enter or double-click to add the chosen files to “Selected files”</translation>
    </message>
    <message>
        <source>已选定文件</source>
        <translation>Selected files</translation>
    </message>
    <message>
        <source>生成的HTML文件内容由此框内文件组成</source>
        <translation>The generated HTML file is made of the files in this box</translation>
    </message>
    <message>
        <source>生成的HTML文件内容由此框内文件组成；按删除键删除选中的文件</source>
        <translation>The generated HTML file is made of the files in this box; Delete removes the selected files</translation>
    </message>
    <message>
        <source>信息提示</source>
        <translation>Hints</translation>
    </message>
    <message>
        <source>高级选项</source>
        <translation>Advanced options</translation>
    </message>
    <message>
        <source>Html文件标题</source>
        <translation>Html file title</translation>
    </message>
    <message>
        <source>设置生成的HTML文件标题的内容</source>
        <translation>The text of the generated HTML file&apos;s title</translation>
    </message>
    <message>
        <source>在此输入欲生成的HTML文件的标题</source>
        <translation>Enter the title of the HTML file to generate</translation>
    </message>
    <message>
        <source>Html文件超链接精减形式</source>
        <translation>Short Html link texts</translation>
    </message>
    <message>
        <source>可选择是否生成的表格内容只由主文件名组成，而无路径与扩展名</source>
        <translation>Whether the table shows only the file names, without folders and extensions</translation>
    </message>
    <message>
        <source>标题设置</source>
        <translation>Title...</translation>
    </message>
    <message>
        <source>设置生成的HTML文件标题的颜色、字体与大小</source>
        <translation>The colour, font and size of the generated HTML file&apos;s title</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Backgr.</translation>
    </message>
    <message>
        <source>设置生成的HTML文件的背景色</source>
        <translation>The background colour of the generated HTML file</translation>
    </message>
    <message>
        <source>网页背景色</source>
        <translation>Page background colour</translation>
    </message>
    <message>
        <source>Html表格列数</source>
        <translation>Html columns</translation>
    </message>
    <message>
        <source>设置生成的HTML文件内容由几列表格组成，范围为1至99</source>
        <translation>How many table columns the generated HTML file has, from 1 to 99</translation>
    </message>
    <message>
        <source>在此输入表格列数</source>
        <translation>Enter the number of table columns</translation>
    </message>
    <message>
        <source> 表内容</source>
        <translation> Table text</translation>
    </message>
    <message>
        <source>显示生成后的HTML文件表格的样式</source>
        <translation>How the table of the generated HTML file looks</translation>
    </message>
    <message>
        <source>内容设置</source>
        <translation>Text...</translation>
    </message>
    <message>
        <source>设置生成的HTML文件表格内文字的颜色、字体与大小</source>
        <translation>The colour, font and size of the text in the generated HTML file&apos;s table</translation>
    </message>
    <message>
        <source>表格色</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>设置生成的HTML文件表格的颜色</source>
        <translation>The colour of the generated HTML file&apos;s table</translation>
    </message>
    <message>
        <source>表格边框色</source>
        <translation>Table border colour</translation>
    </message>
    <message>
        <source>设置生成的HTML文件表格内的背景色</source>
        <translation>The background colour inside the generated HTML file&apos;s table</translation>
    </message>
    <message>
        <source>表格背景色</source>
        <translation>Table background colour</translation>
    </message>
    <message>
        <source>保存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>超文本(*.htm)|*.htm|所有(*.*)|*.*</source>
        <translation>Hypertext (*.htm)|*.htm|All (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>格式错误</source>
        <translation>Format error</translation>
    </message>
    <message>
        <source>请选择一个文件</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>该文件已选</source>
        <translation>That file is selected already</translation>
    </message>
    <message>
        <source>请输入1至99的整数</source>
        <translation>Enter a whole number from 1 to 99</translation>
    </message>
    <message>
        <source>请输入文件名</source>
        <translation>Enter a file name</translation>
    </message>
    <message>
        <source>增加-?-&gt;  %1</source>
        <translation>Add -?-&gt;  %1</translation>
    </message>
    <message>
        <source>删除-?-&gt;  %1</source>
        <translation>Remove -?-&gt;  %1</translation>
    </message>
    <message>
        <source>无法在浏览器中打开“%1”</source>
        <translation>Cannot open “%1” in the web browser</translation>
    </message>
    <message>
        <source>无法打开邮件程序，请写信至 %1</source>
        <translation>Cannot open the mail program; please write to %1</translation>
    </message>
    <message>
        <source>此时系统信息不可用</source>
        <translation>System information is not available now</translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件，跳过 %1 个（已选定 %2，非本地 %3，无法读取 %4）</source>
        <translation>
            <numerusform>%n file, %1 skipped (%2 listed, %3 not local, %4 unreadable)</numerusform>
            <numerusform>%n files, %1 skipped (%2 listed, %3 not local, %4 unreadable)</numerusform>
        </translation>
    </message>
    <message>
        <source>打开网页</source>
        <translation>Open Page</translation>
    </message>
    <message>
        <source>网页(*.htm *.html)|*.htm;*.html|所有(*.*)|*.*</source>
        <translation>Web pages (*.htm *.html)|*.htm;*.html|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>“%1”是 Listweave 生成的网页。
要打开它继续编辑（替换“已选定文件”与网页样式），还是把它作为一个文件加入“已选定文件”？</source>
        <translation>“%1” is a page that Listweave wrote.
Open it to carry it on (replacing “Selected files” and the page style), or add it to “Selected files” as a file?</translation>
    </message>
    <message>
        <source>作为文件加入</source>
        <translation>Add as a File</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <source>打开网页-?-&gt;  %n 个文件</source>
        <translation>
            <numerusform>Opened page-?-&gt;  %n file</numerusform>
            <numerusform>Opened page-?-&gt;  %n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>打开网页-?-&gt;  %n 个文件，其中 %1 个已不存在</source>
        <translation>
            <numerusform>Opened page-?-&gt;  %n file, %1 of them gone</numerusform>
            <numerusform>Opened page-?-&gt;  %n files, %1 of them gone</numerusform>
        </translation>
    </message>
    <message>
        <source>现代网页(*.html)|*.html</source>
        <translation>Modern page (*.html)|*.html</translation>
    </message>
    <message>
        <source>正在读取文件信息与缩略图…</source>
        <translation>Reading file details and thumbnails…</translation>
    </message>
    <message>
        <source>“已选定文件”有未保存的更改。
要打开“%1”，替换这些文件与网页样式吗？</source>
        <translation>“Selected files” has changes that are not saved.
Open “%1” and replace these files and the page style?</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>缩略图程序的沙箱（bubblewrap）无法在本机启动，缩略图程序已直接运行</source>
        <translation>The thumbnailers&apos; sandbox (bubblewrap) cannot start on this machine; the thumbnailers ran without it</translation>
    </message>
</context>
<context>
    <name>ModernPage</name>
    <message>
        <source>zh-CN</source>
        <translation>en</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>列表顺序</source>
        <translation>List order</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>修改日期</source>
        <translation>Date modified</translation>
    </message>
    <message>
        <source>显示 %1 项，共 %2 项</source>
        <translation>Showing %1 of %2</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>文件无法读取</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open the file</translation>
    </message>
    <message>
        <source>上一个</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>PageStyle</name>
    <message>
        <source>一览众山小</source>
        <translation>Overview</translation>
    </message>
</context>
<context>
    <name>QtMessageBoxes</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ReadMessage</name>
    <message>
        <source>无法打开网页“%1”：%2</source>
        <translation>Cannot open the page “%1”: %2</translation>
    </message>
    <message>
        <source>这不是 Listweave 生成的网页</source>
        <translation>This is not a page that Listweave wrote</translation>
    </message>
    <message>
        <source>网页不完整，在第 %1 行之后中断</source>
        <translation>The page is incomplete: it breaks off after line %1</translation>
    </message>
    <message>
        <source>网页在读取时被截短</source>
        <translation>The page was cut short while it was read</translation>
    </message>
    <message>
        <source>第 %1 行已被改动，应为“%2”</source>
        <translation>Line %1 was changed; it should be “%2”</translation>
    </message>
    <message>
        <source>第 %1 行已被改动，无法读出</source>
        <translation>Line %1 was changed and cannot be read</translation>
    </message>
    <message>
        <source>第 %1 行的颜色“%2”不是六位十六进制数</source>
        <translation>The colour “%2” on line %1 is not six hexadecimal digits</translation>
    </message>
    <message>
        <source>第 %1 行的字号“%2”不是 1 至 7 的数字</source>
        <translation>The font size “%2” on line %1 is not a digit from 1 to 7</translation>
    </message>
    <message>
        <source>第 %1 行含有无法读出的字符</source>
        <translation>Line %1 holds characters that cannot be read</translation>
    </message>
    <message>
        <source>第 %1 行的链接“%2”无法读出</source>
        <translation>The link “%2” on line %1 cannot be read</translation>
    </message>
    <message>
        <source>第 %1 行的链接文字“%2”与链接的文件不符</source>
        <translation>The link text “%2” on line %1 does not match the linked file</translation>
    </message>
    <message>
        <source>第 %1 行的字体或颜色与第一个单元格不同</source>
        <translation>The font or colour on line %1 differs from the first cell&apos;s</translation>
    </message>
    <message>
        <source>第 %1 行所在的表格行与第一行的单元格数不同</source>
        <translation>The table row of line %1 has a different number of cells from the first row</translation>
    </message>
    <message>
        <source>第 %1 行：空单元格只能在最后一行的末尾</source>
        <translation>Line %1: empty cells may only end the last row</translation>
    </message>
    <message>
        <source>网页在第 %1 行结束之后还有内容</source>
        <translation>The page goes on after its end on line %1</translation>
    </message>
    <message>
        <source>网页中的设置没有结束</source>
        <translation>The page&apos;s settings do not end</translation>
    </message>
    <message>
        <source>网页中的设置无法读出：%1</source>
        <translation>The page&apos;s settings cannot be read: %1</translation>
    </message>
    <message>
        <source>网页中的设置不是一个 JSON 对象</source>
        <translation>The page&apos;s settings are not a JSON object</translation>
    </message>
    <message>
        <source>网页由更新版本的 Listweave 生成（设置版本 %1）</source>
        <translation>The page was written by a newer Listweave (settings version %1)</translation>
    </message>
    <message>
        <source>网页的设置中缺少“%1”</source>
        <translation>The page&apos;s settings lack “%1”</translation>
    </message>
    <message>
        <source>网页的设置中“%1”应为%2</source>
        <translation>In the page&apos;s settings, “%1” should be %2</translation>
    </message>
    <message>
        <source>网页的设置中第 %1 个文件的路径无法读出</source>
        <translation>In the page&apos;s settings, the path of file %1 cannot be read</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>text</translation>
    </message>
    <message>
        <source>正整数</source>
        <translation>a positive whole number</translation>
    </message>
    <message>
        <source>true 或 false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>“#RRGGBB”形式的颜色</source>
        <translation>a colour of the form “#RRGGBB”</translation>
    </message>
    <message>
        <source>“%1”、“%2”或“%3”</source>
        <translation>“%1”, “%2” or “%3”</translation>
    </message>
    <message>
        <source>文本数组</source>
        <translation>an array of texts</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>第 %1 行所在的表格行有 %2 个单元格，多于 99 个</source>
        <translation>the table row of line %1 has %2 cells, more than 99</translation>
    </message>
    <message>
        <source>第 %1 行的链接“%2”为空或含有 NUL 字节，不是文件的路径</source>
        <translation>the link “%2” on line %1 is empty or holds a NUL byte: it is not the path of a file</translation>
    </message>
    <message>
        <source>网页已损坏：不完整，或含有注释或多处设置</source>
        <translation>the page is damaged: it is incomplete, or holds a comment or more than one block of settings</translation>
    </message>
    <message>
        <source>网页的设置中第 %1 个文件的路径为空或含有 NUL 字节</source>
        <translation>the path of file %1 in the page’s settings is empty or holds a NUL byte</translation>
    </message>
    <message>
        <source>1 至 99 的整数</source>
        <translation>a whole number from 1 to 99</translation>
    </message>
    <message>
        <source>含“face”（文本）和“size”（1 至 1638 的数）的对象</source>
        <translation>an object with “face” (text) and “size” (a number from 1 to 1638)</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>字符设备</source>
        <translation>a character device</translation>
    </message>
    <message>
        <source>块设备</source>
        <translation>a block device</translation>
    </message>
    <message>
        <source>命名管道</source>
        <translation>a named pipe</translation>
    </message>
    <message>
        <source>套接字</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>特殊文件</source>
        <translation>a special file</translation>
    </message>
    <message>
        <source>它是%1，不是普通文件</source>
        <translation>it is %1, not an ordinary file</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>没有文件名</source>
        <translation>there is no file name</translation>
    </message>
    <message>
        <source>已有同名的文件夹</source>
        <translation>a folder of that name exists</translation>
    </message>
    <message>
        <source>没有进入文件夹“%1”的权限</source>
        <translation>no permission to enter the folder “%1”</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>文件是只读的</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>没有在文件夹“%1”中创建文件的权限</source>
        <translation>no permission to create files in the folder “%1”</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>写入失败（%1）</source>
        <translation>writing failed (%1)</translation>
    </message>
    <message>
        <source>无法保存文件“%1”：%2</source>
        <translation>Cannot save the file “%1”: %2</translation>
    </message>
    <message>
        <source>文件正被其他程序使用</source>
        <translation>The file is in use by another program</translation>
    </message>
    <message>
        <source>%1；原文件完好无损</source>
        <translation>%1; the old file is whole, as it was</translation>
    </message>
    <message>
        <source>%1；原文件已被部分覆盖，无法复原</source>
        <translation>%1; the old file was partly overwritten and could not be put back</translation>
    </message>
</context>
<context>
    <name>finish</name>
    <message>
        <source>文件已生成</source>
        <translation>File written</translation>
    </message>
    <message>
        <source>自动浏览生成文件</source>
        <translation>Open it in the browser</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭本窗口；勾选“自动浏览生成文件”时在浏览器中打开生成的文件</source>
        <translation>Closes this window; with “Open it in the browser” ticked, opens the generated file in the web browser</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>    感谢您使用Vantro（Listweave)，本软件可将分散在不同路径中的多个文件统计归纳出一个超文本文件，通过新生成的超文本文件可方便地查看以上您选择的多个文件。</source>
        <translation>    Thank you for using Vantro (Listweave). It gathers files that lie in different folders into one hypertext file, through which you can easily view all the files you chose.</translation>
    </message>
    <message>
        <source>Listweave 开发组 编写</source>
        <translation>Written by the Listweave developers</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>系统信息(&amp;S)...</source>
        <translation>&amp;System Info...</translation>
    </message>
    <message>
        <source>关于 %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>版本 %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
</context>
</TS>
